// AttackPercent: the skill ability of damage by a share of the target's maximum HP (ATK_Percent).
#pragma once

#include "battle/ActiveSkillAbility.h"
#include "battle/ActiveSkillAttackAction.h"
#include "gamedata/definitions/EffectValue.h"

namespace plumvale {

class AttackPercent : public ActiveSkillAbility {
public:
    AttackPercent(std::shared_ptr<const Ability> abilityinfo, int level);

    /// Percent damage; both the flat part and the share scale with the hit's ratio; never done.
    class GenerateAction : public ActiveSkillAttackAction {
    public:
        bool ProcessingAction(float ratio) override;
        std::optional<SimulationLog::LogData> GetCastingLogData() const override;

        int dmg = 0;
        float percent = 0.0f;  ///< share of the target's maximum HP
    };

    ActionList GetActions(const UnitPtr& caster, const UnitPtr& maintarget, BattleMode_CharacterGroup& targetgroup,
                          SkillTarget skilltarget, SkillTargetPriority targetpriority) override;

    /// The row's second amount; null when the row has none.
    const CharacterDatas::EffectValue* percenteffect = nullptr;
};

}  // namespace plumvale
