// DirectIncreaseMP: the skill ability that raises its targets' mana (Special_IncreaseMP).
#pragma once

#include "battle/ActiveSkillAbility.h"

namespace plumvale {

class DirectIncreaseMP : public ActiveSkillAbility {
public:
    using ActiveSkillAbility::ActiveSkillAbility;

    /// Adds mana once per cast, at the first hit that reaches the target (always done).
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
