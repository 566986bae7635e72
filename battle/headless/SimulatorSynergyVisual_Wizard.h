// SimulatorSynergyVisual_Wizard: the headless wizard synergy visual: plays each cast at once.
#pragma once

#include "battle/headless/SimulatorSynergyVisual_Base.h"

namespace plumvale {

class SimulatorSynergyVisual_Wizard final : public SimulatorSynergyVisual_Base {
public:
    using SimulatorSynergyVisual_Base::SimulatorSynergyVisual_Base;
};

}  // namespace plumvale
