// eGameState: the battle flow's state, which decides when a chosen battle speed applies.
#pragma once

namespace plumvale {

enum class eGameState { PrePareRound = 0, RoundInProgress = 1, RoundChanging = 2 };

}  // namespace plumvale
