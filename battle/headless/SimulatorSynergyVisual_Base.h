// SimulatorSynergyVisual_Base: what the six headless class-synergy visuals share.
#pragma once

#include <memory>
#include <vector>

#include "battle/ISynergyVisual.h"
#include "battle/SimulationLog.h"

namespace plumvale {

/// Plays every synergy cast at once and returns a 0 s pause; every other call does nothing
/// unless a job's visual says otherwise. Keeps the battle log it writes to (may be null).
/// One set of six may serve both sides. Main thread only.
class SimulatorSynergyVisual_Base : public ISynergyVisual {
public:
    explicit SimulatorSynergyVisual_Base(std::shared_ptr<SimulationLog> log) : simulationLog(std::move(log)) {}

    void OnLoopStart(const std::shared_ptr<SynergyCondition>&) override {}
    void OnLoopEnd(const std::shared_ptr<SynergyCondition>&) override {}
    void SendCondition(const std::shared_ptr<SynergyCondition>&) override {}
    void OnCharacterDead(BattleMode_Character&) override {}
    /// Applies the cast now with `ProcessAction()`; returns 0.
    float ShowActionEffect(const std::shared_ptr<SynergyCondition>& condition,
                           const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) override;
    void ShowAuraEffects(const std::vector<std::shared_ptr<BattleMode_Character>>&, int) override {}
    void ShowSpawnEffects(const std::vector<std::shared_ptr<BattleMode_Character>>&, int) override {}
    void ShowSpawnEffects(BattleMode_Character&, int) override {}

    std::shared_ptr<SimulationLog> simulationLog;

protected:
    static void Play(const std::shared_ptr<BattleMode_ActiveSynergyAction>& action);
};

}  // namespace plumvale
