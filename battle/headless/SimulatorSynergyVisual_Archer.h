// SimulatorSynergyVisual_Archer: the headless archer synergy visual: plays archer casts at once
// and reports each member's stack.
#pragma once

#include "battle/headless/SimulatorSynergyVisual_Base.h"

namespace plumvale {

class SimulatorSynergyVisual_Archer final : public SimulatorSynergyVisual_Base {
public:
    using SimulatorSynergyVisual_Base::SimulatorSynergyVisual_Base;

    /// Plays the cast and reports its record, but only for an archer record; any other cast is
    /// dropped unplayed. Returns 0.
    float ShowActionEffect(const std::shared_ptr<SynergyCondition>& condition,
                           const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) override;
    /// For an archer record: a debug line with the member's uid and its stack count.
    void SendCondition(const std::shared_ptr<SynergyCondition>& condition) override;
};

}  // namespace plumvale
