// AttackTrue: the skill ability of true damage, without defence (ATK_True).
#pragma once

#include "battle/ActiveSkillAbility.h"
#include "battle/ActiveSkillAttackAction.h"

namespace plumvale {

class AttackTrue : public ActiveSkillAbility {
public:
    using ActiveSkillAbility::ActiveSkillAbility;

    /// True damage with crit and position; applied again at every hit (never done).
    class GenerateAction : public ActiveSkillAttackAction {
    public:
        bool ProcessingAction(float ratio) override;
        std::optional<SimulationLog::LogData> GetCastingLogData() const override;

        int dmg = 0;
    };

    ActionList GetActions(const UnitPtr& caster, const UnitPtr& maintarget, BattleMode_CharacterGroup& targetgroup,
                          SkillTarget skilltarget, SkillTargetPriority targetpriority) override;
};

}  // namespace plumvale
