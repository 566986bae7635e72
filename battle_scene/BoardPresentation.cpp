// The headless stand-ins of the spawner's presentation seams.
#include "battle_scene/BoardPresentation.h"

#include "battle_scene/CharacterCheckList.h"
#include "battle_scene/HeadlessPiece.h"
#include "engine/core/GameObject.h"

namespace plumvale {

// Stands in for the rank-up effect and the piece factory without visuals: the merge's action runs
// before the call returns, and a piece is one component added to the given object.
void HeadlessRankUpEffect::InitRankUpEffect(const CharacterCheckList& copies, IBoardPiece& /*targetCharacter*/,
                                            engine::RectTransform* /*tfBuyNode*/,
                                            std::function<void(const CharacterCheckList&)> action) {
    // Calling an empty std::function would throw, so none is run.
    if (action) action(copies);
}

IBoardPiece& HeadlessPieceFactory::AddPiece(engine::GameObject& object, bool isEnemy) {
    return object.AddComponent<HeadlessPiece>(isEnemy);
}

}  // namespace plumvale
