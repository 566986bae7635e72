// SimulatorSynergyVisual_Summoner: the headless summoner synergy visual: plays casts at once and
// reports the synergy switching on and off.
#pragma once

#include "battle/headless/SimulatorSynergyVisual_Base.h"

namespace plumvale {

class SimulatorSynergyVisual_Summoner final : public SimulatorSynergyVisual_Base {
public:
    using SimulatorSynergyVisual_Base::SimulatorSynergyVisual_Base;

    /// For an active summoner record: a debug line with its side and timer.
    void OnLoopStart(const std::shared_ptr<SynergyCondition>& condition) override;
    /// For a switched-off summoner record: a debug line.
    void SendCondition(const std::shared_ptr<SynergyCondition>& condition) override;
};

}  // namespace plumvale
