// DurationShield: the skill ability that gives its targets hit-absorbing charges (Special_Shield).
#pragma once

#include "battle/ActiveSkillAbility.h"
#include "battle/ActiveSkillDurationAction.h"

namespace plumvale {

class DurationShield : public ActiveSkillAbility {
public:
    using ActiveSkillAbility::ActiveSkillAbility;

    /// Joins the shield holder; each absorbed hit or cast takes one charge. Applied once per
    /// cast at the first hit that reaches the target (always done).
    class GenerateAction : public ActiveSkillDurationAction {
    public:
        bool ProcessingAction(float ratio) override;
        std::optional<SimulationLog::LogData> GetCastingLogData() const override;
        float CheckRemainTime(float delta) override;

        int shieldqty = 0;  ///< charges left
    };

    ActionList GetActions(const UnitPtr& caster, const UnitPtr& maintarget, BattleMode_CharacterGroup& targetgroup,
                          SkillTarget skilltarget, SkillTargetPriority targetpriority) override;
};

}  // namespace plumvale
