// AttackDrainlife: the skill ability of basic damage that heals the caster (ATK_Drainlife).
#pragma once

#include "battle/ActiveSkillAbility.h"
#include "battle/ActiveSkillAttackAction.h"
#include "gamedata/definitions/EffectValue.h"

namespace plumvale {

class AttackDrainlife : public ActiveSkillAbility {
public:
    AttackDrainlife(std::shared_ptr<const Ability> abilityinfo, int level);

    /// Basic damage, then the caster heals floor(drain x dealt); a caster at 0 HP (or gone)
    /// heals nothing. Never done.
    class GenerateAction : public ActiveSkillAttackAction {
    public:
        bool ProcessingAction(float ratio) override;
        std::optional<SimulationLog::LogData> GetCastingLogData() const override;

        int dmg = 0;
        float drain = 0.0f;  ///< share of the dealt damage that heals the caster
    };

    ActionList GetActions(const UnitPtr& caster, const UnitPtr& maintarget, BattleMode_CharacterGroup& targetgroup,
                          SkillTarget skilltarget, SkillTargetPriority targetpriority) override;

    const CharacterDatas::EffectValue* draineffect = nullptr;
};

}  // namespace plumvale
