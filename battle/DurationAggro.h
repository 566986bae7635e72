// DurationAggro: the skill ability that makes its targets taunt the enemy side (Special_Aggro).
#pragma once

#include "battle/ActiveSkillAbility.h"
#include "battle/ActiveSkillDurationAction.h"

namespace plumvale {

class DurationAggro : public ActiveSkillAbility {
public:
    using ActiveSkillAbility::ActiveSkillAbility;

    /// Joins the taunt holder, which lists it on the target's side. Applied once per cast at the first hit that reaches
    /// the target (always done).
    class GenerateAction : public ActiveSkillDurationAction {
    public:
        bool ProcessingAction(float ratio) override;
        std::optional<SimulationLog::LogData> GetCastingLogData() const override;
        float CheckRemainTime(float delta) override;
    };

    ActionList GetActions(const UnitPtr& caster, const UnitPtr& maintarget, BattleMode_CharacterGroup& targetgroup,
                          SkillTarget skilltarget, SkillTargetPriority targetpriority) override;
};

}  // namespace plumvale
