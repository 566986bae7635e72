// SimulatorSynergyVisual_Knight: the headless knight synergy visual: plays each cast at once.
#pragma once

#include "battle/headless/SimulatorSynergyVisual_Base.h"

namespace plumvale {

/// Applies the knight cast without the enemies' crit reduction its condition carries: only the
/// battle scene's knight visual runs that step.
class SimulatorSynergyVisual_Knight final : public SimulatorSynergyVisual_Base {
public:
    using SimulatorSynergyVisual_Base::SimulatorSynergyVisual_Base;
};

}  // namespace plumvale
