// CharacterDirecting: the pieces' appearance at stage start and at a round change, one after
// another on each side.
#pragma once

#include <vector>

#include "battle_scene/IDirectingFlow.h"
#include "battle_view/SceneLookup.h"
#include "battle_view/eDirectingType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace plumvale {

class IBoardPiece;
class InGameCharacterManager;

/// A component on the "Chesses" directed object; it receives the messages "PlayDirecting" (with
/// the type) and "ResetDirecting". Main thread only.
class CharacterDirecting final : public engine::Component, public ICharacterDirecting {
public:
    /// Seconds between two pieces appearing (game time).
    float delay = 0.2f;

    /// SetNextRound: PlayRoundChangeDirecting; StageInit: PlayStageInitDirecting; others nothing.
    void PlayDirecting(eDirectingType type);
    /// Every piece of both sides hidden (`Disable`).
    void ResetDirecting();
    /// One staggered appearance per side, both at once, over the pieces there now.
    void PlayStageInitDirecting();
    /// ResetDirecting, then the two staggered appearances.
    void PlayRoundChangeDirecting();
    void ShowAllRoundCharacters() override;
    /// `delay` x the number of enemy pieces + 1 s.
    float GetDuration() const override;

    mutable SceneLookup<InGameCharacterManager> characterManager;

protected:
    void Awake() override;

private:
    engine::Routine Appear(std::vector<engine::Ref<IBoardPiece>> pieces);
    std::vector<IBoardPiece*> AllPieces(bool enemies) const;
};

}  // namespace plumvale
