// SimulatorSynergyVisual_Thief: the headless thief synergy visual: plays each cast at once.
#pragma once

#include "battle/headless/SimulatorSynergyVisual_Base.h"

namespace plumvale {

class SimulatorSynergyVisual_Thief final : public SimulatorSynergyVisual_Base {
public:
    using SimulatorSynergyVisual_Base::SimulatorSynergyVisual_Base;
};

}  // namespace plumvale
