// DurationStun: the skill ability that stuns its targets (Special_Stun).
#pragma once

#include "battle/ActiveSkillAbility.h"
#include "battle/ActiveSkillDurationAction.h"

namespace plumvale {

class DurationStun : public ActiveSkillAbility {
public:
    using ActiveSkillAbility::ActiveSkillAbility;

    /// Joins the stun holder and restarts the target's attack timer at its full delay. Applied once per cast at the
    /// first hit that reaches the target (always done).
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
