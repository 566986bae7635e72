// IHudPiece: finding the HUD side of a board piece.
#include "battle_scene/IHudPiece.h"

#include "battle_scene/FighterBoardPiece.h"
#include "battle_scene/FighterHudPiece.h"
#include "battle_scene/IBoardPiece.h"
#include "engine/core/GameObject.h"

namespace plumvale {

// Finds the HUD side of a board piece: the piece itself when it implements IHudPiece, otherwise
// the FighterHudPiece on its fighter's object, added at the first request and found again later;
// null when the piece has no fighter.
IHudPiece* HudPieceOf(IBoardPiece& piece) {
    if (auto* hud = dynamic_cast<IHudPiece*>(&piece)) return hud;
    auto* board = dynamic_cast<FighterBoardPiece*>(&piece);
    InGameCharacter* fighter = board != nullptr ? board->Fighter() : nullptr;
    if (fighter == nullptr) return nullptr;
    engine::GameObject& object = fighter->GetGameObject();
    if (auto* hud = object.GetComponent<FighterHudPiece>()) return hud;
    return &object.AddComponent<FighterHudPiece>(*fighter);
}

}  // namespace plumvale
