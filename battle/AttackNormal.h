// AttackNormal: the skill ability of basic damage (ATK_Normal).
#pragma once

#include "battle/ActiveSkillAbility.h"
#include "battle/ActiveSkillAttackAction.h"

namespace plumvale {

class AttackNormal : public ActiveSkillAbility {
public:
    using ActiveSkillAbility::ActiveSkillAbility;

    /// Basic damage with defence, crit and position; done once a hit carries ratio 1 or more.
    class GenerateAction : public ActiveSkillAttackAction {
    public:
        bool ProcessingAction(float ratio) override;
        std::optional<SimulationLog::LogData> GetCastingLogData() const override;

        int dmg = 0;
    };

    /// One crit roll for all targets; dmg = floor of the grown value.
    ActionList GetActions(const UnitPtr& caster, const UnitPtr& maintarget, BattleMode_CharacterGroup& targetgroup,
                          SkillTarget skilltarget, SkillTargetPriority targetpriority) override;
};

}  // namespace plumvale
