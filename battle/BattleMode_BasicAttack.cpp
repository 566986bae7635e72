// The basic attack: its start triggers and its landings.
#include "battle/BattleMode_BasicAttack.h"

#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle/BattleMode_GroupSynergyManager.h"
#include "gamedata/definitions/CharacterOverallCalculator.h"

namespace plumvale {

// Building the attack fires the attacker side's Archer trigger, and each later ProcessingAction
// call lands a share of the damage. `firstproc` limits the remaining triggers to the first landing
// on a living target: Thief for the attacker's side, then the one for the target's own side. A
// unit without a group simply fires nothing. The held pointers keep both units alive between
// landings.
BattleMode_BasicAttack::BattleMode_BasicAttack(std::shared_ptr<BattleMode_Character> attacker,
                                               std::shared_ptr<BattleMode_Character> attacked, AttackType type,
                                               int damage, float critical)
    : dmg(damage), casterHold_(std::move(attacker)), targetHold_(std::move(attacked)) {
    caster = casterHold_;
    target = targetHold_;
    atk_type = type;
    cri_dmg = critical;
    firstproc = false;
    if (casterHold_ != nullptr) {
        if (BattleMode_CharacterGroup* side = casterHold_->GroupPeek()) {
            side->SynergyManager().UpdateSynergyCondition(JobType::Archer, casterHold_, targetHold_);
        }
    }
}

bool BattleMode_BasicAttack::ProcessingAction(float ratio) {
    // Returns before `firstproc` is set, so an attack whose target is already at 0 HP fires no
    // landing trigger.
    if (targetHold_ == nullptr || targetHold_->Cur_HP <= 0) return true;

    bool result = true;
    // Checked at every landing, so one share can be absorbed and a later one still dealt.
    if (targetHold_->CheckShield(true)) {
        if (SimulationLog* log = targetHold_->Log()) {
            log->AddSkillProcLog(SimulationLog::LogType::ShieldActive, *targetHold_,
                                 {EnumAbilityType::Special_Shield, casterHold_, "방어막 활성(일반공격)"});
        }
    } else {
        // Each share is rounded down on its own and the fraction is not carried over: 101 damage
        // landed as two halves passes on 50 and 50, not 101.
        const int share = CharacterOverallCalculator::FloorToInt(static_cast<float>(dmg) * ratio);
        const float position = casterHold_ ? casterHold_->pos_adddmg : 0.0f;
        const int dealt = targetHold_->Proc_BasicDamage(atk_type, share, cri_dmg, position, true);
        // A factor above 1 marks a critical. If a shield takes the first landing, `firstproc` is
        // set below and later critical shares no longer fire this trigger.
        if (!firstproc && cri_dmg > 1.0f && casterHold_ != nullptr) {
            if (BattleMode_CharacterGroup* side = casterHold_->GroupPeek()) {
                side->SynergyManager().UpdateSynergyCondition(JobType::Thief, casterHold_, targetHold_);
            }
        }
        if (SimulationLog* log = targetHold_->Log()) {
            log->AddBasicAttackLog(false, *targetHold_,
                                   {EnumAbilityType::None, casterHold_, "dmg : " + std::to_string(dealt)});
        }
        ReportDamage(dealt, targetHold_.get(), casterHold_.get());
        result = false;
    }

    // Reached after a shielded landing as well as a dealt one. It runs after the damage, so the
    // target may already be at 0 HP when its side is told.
    if (!firstproc) {
        if (BattleMode_CharacterGroup* side = targetHold_->GroupPeek()) {
            side->SynergyManager().UpdateSynergyCondition(targetHold_);
        }
        firstproc = true;
    }
    return result;
}

std::optional<SimulationLog::LogData> BattleMode_BasicAttack::GetCastingLogData() const {
    // Reports the planned damage, before ratio, defence or shields; the dealt amount is logged at
    // landing.
    return SimulationLog::LogData{EnumAbilityType::None, targetHold_,
                                  "dmg : " + std::to_string(dmg) + " | cri : " + SimulationLog::FormatFloat(cri_dmg)};
}

}  // namespace plumvale
