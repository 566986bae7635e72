// SimulatorSynergyVisual_Healer: the headless healer synergy visual: plays casts at once and
// writes the hit counter into the battle log.
#pragma once

#include "battle/headless/SimulatorSynergyVisual_Base.h"

namespace plumvale {

class SimulatorSynergyVisual_Healer final : public SimulatorSynergyVisual_Base {
public:
    using SimulatorSynergyVisual_Base::SimulatorSynergyVisual_Base;

    /// Plays the cast, then reports its record as `SendCondition` does. Returns 0.
    float ShowActionEffect(const std::shared_ptr<SynergyCondition>& condition,
                           const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) override;
    /// For a healer record: switched off, a debug line; active, a synergy line "hit : n/m" in
    /// the battle log of the unit hit last (when it has one).
    void SendCondition(const std::shared_ptr<SynergyCondition>& condition) override;
};

}  // namespace plumvale
