// FighterRoundPiece: the round calls of a battle piece, served by its fighter visual.
#pragma once

#include "battle_scene/IRoundPiece.h"
#include "engine/core/Component.h"

namespace plumvale {

class InGameCharacter;

/// Put it beside the InGameCharacter of a piece's object; each call goes to that fighter and
/// does nothing when there is none. Main thread only.
class FighterRoundPiece final : public engine::Component, public IRoundPiece {
public:
    void OnRoundStart() override;
    void ShowStatus(bool on) override;
    void ReleaseAllBuffItems() override;
    void SetPrePareRound() override;
    void PlayVictory() override;
    void PlayLifted(bool lifted) override;
    void PlaySpawnVoice() override;

private:
    InGameCharacter* Fighter() const;
};

}  // namespace plumvale
