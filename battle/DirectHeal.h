// DirectHeal: the skill ability that heals its targets (Special_Heal).
#pragma once

#include "battle/ActiveSkillAbility.h"

namespace plumvale {

class DirectHeal : public ActiveSkillAbility {
public:
    using ActiveSkillAbility::ActiveSkillAbility;

    /// Heals the full amount at every hit (never done); a target at 0 HP gets nothing.
    class GenerateAction : public ActiveSkillAbilityAction {
    public:
        bool ProcessingAction(float ratio) override;
        std::optional<SimulationLog::LogData> GetCastingLogData() const override;

        int increasevalue = 0;
    };

    ActionList GetActions(const UnitPtr& caster, const UnitPtr& maintarget, BattleMode_CharacterGroup& targetgroup,
                          SkillTarget skilltarget, SkillTargetPriority targetpriority) override;
};

}  // namespace plumvale
