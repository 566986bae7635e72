// AttackBurnlife: the skill ability that burns the caster's HP into extra damage (ATK_Burnlife).
#pragma once

#include "battle/ActiveSkillAbility.h"
#include "battle/ActiveSkillAttackAction.h"
#include "gamedata/definitions/EffectValue.h"

namespace plumvale {

class AttackBurnlife : public ActiveSkillAbility {
public:
    AttackBurnlife(std::shared_ptr<const Ability> abilityinfo, int level);

    /// Burn-life damage: the added part is not reduced by defence; never done.
    class GenerateAction : public ActiveSkillAttackAction {
    public:
        bool ProcessingAction(float ratio) override;
        std::optional<SimulationLog::LogData> GetCastingLogData() const override;

        int dmg = 0;
        int adddmg = 0;  ///< twice the HP the caster paid
    };

    /// Pays the burn once per cast at planning, also when no target is found: a caster with
    /// more than 10 HP loses floor(share x HP), which may kill it.
    ActionList GetActions(const UnitPtr& caster, const UnitPtr& maintarget, BattleMode_CharacterGroup& targetgroup,
                          SkillTarget skilltarget, SkillTargetPriority targetpriority) override;

    const CharacterDatas::EffectValue* burneffect = nullptr;
};

}  // namespace plumvale
