// SimulatorVisual: the headless unit visual: lands every action at once and never waits.
#pragma once

#include <memory>
#include <string>

#include "battle/IBattleModeVisual.h"

namespace plumvale {

/// Stateless; one instance may serve every unit of a headless run. Each basic attack and each
/// cast is landed inside the call with a single ratio-1 hit, and the battle loop is told to
/// wait 0 s. Everything else a unit reports is dropped. Main thread only.
class SimulatorVisual final : public IBattleModeVisual {
public:
    SimulatorVisual() : IBattleModeVisual(false) {}
    void Show_HPChangeText(int, bool) override {}
    void Show_MPChangeText(int) override {}
    /// Lands the whole attack now; returns 0.
    float Show_BasicAttack(const std::shared_ptr<BattleMode_BasicAttack>& action) override;
    /// Lands the whole cast as one hit now; returns 0.
    float Show_ActiveSkill(const std::shared_ptr<BattleMode_ActiveSkillAction>& action) override;
    void Show_Hit(bool) override {}
    void Show_Die() override {}
    void Show_Heal() override {}
    void Show_IncreaseMP() override {}
    void Show_DecreaseMP() override {}
    void Show_ShiledActive() override {}
    void Info_HP(int, int, bool) override {}
    void Info_MP(float, int, bool) override {}
    void CharacterStateChange_Buff(BattleMode_Character&) override {}
    void CharacterStateChange_Dot(BattleMode_Character&) override {}
    void CharacterStateChange_Stun(BattleMode_Character&) override {}
    void CharacterStateChange_Aggro(BattleMode_Character&) override {}
    void CharacterStateChange_Silent(BattleMode_Character&) override {}
    void CharacterStateChange_Shield(BattleMode_Character&) override {}
    /// Not supported headless: throws std::logic_error. Only the battle scene's knight visual
    /// applies the crit reduction that leads here; the headless knight visual never does.
    void AddSynergyDebuff(BuffStats stats) override;
    void Log(LogType, int) override {}

    /// Writes `log` to the debug log at information level.
    void SimulatorLog(const std::string& log);
};

}  // namespace plumvale
