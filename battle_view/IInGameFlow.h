// IInGameFlow: what the battle presentation reads of the battle scene's round flow.
#pragma once

#include "battle_view/eGameState.h"

namespace plumvale {

/// Implemented by the battle scene's flow controller (a scene component, found by type). With
/// none in the scene the presentation behaves as between battles: no loop runs and the state is
/// preparation.
class IInGameFlow {
public:
    virtual ~IInGameFlow() = default;
    /// Whether the battle loop of a round is running.
    virtual bool IsBattleActive() const = 0;
    virtual eGameState GetGameState() const = 0;
};

}  // namespace plumvale
