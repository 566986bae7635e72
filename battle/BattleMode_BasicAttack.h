// BattleMode_BasicAttack: one basic attack, planned when it starts and landed by the presentation.
#pragma once

#include <memory>

#include "battle/ActiveSkillAttackAction.h"

namespace plumvale {

/// Damage and crit are fixed at the start; the target's shields, defence and row are read at
/// each landing. Keeps both units alive while the presentation holds it.
class BattleMode_BasicAttack : public ActiveSkillAttackAction {
public:
    /// Counts for the attacker's archer synergy at once, whether it later lands or not.
    BattleMode_BasicAttack(std::shared_ptr<BattleMode_Character> caster, std::shared_ptr<BattleMode_Character> target,
                           AttackType atk_type, int dmg, float cri_dmg);

    /// Lands the share `ratio`: floor(dmg x ratio) with the full crit, at least 1. True when
    /// nothing was dealt (target already at 0 HP, or a shield took the hit), false otherwise.
    /// The first landing on a living target counts for its side's healer synergy, and when it
    /// was dealt and critical, for the attacker's thief synergy.
    bool ProcessingAction(float ratio) override;
    std::optional<SimulationLog::LogData> GetCastingLogData() const override;

    /// The attacker's base attack damage when the attack started.
    int dmg = 0;

private:
    std::shared_ptr<BattleMode_Character> casterHold_;
    std::shared_ptr<BattleMode_Character> targetHold_;
};

}  // namespace plumvale
