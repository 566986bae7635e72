// AttackDot: the skill ability of damage over time (ATK_Dot).
#pragma once

#include <vector>

#include "battle/ActiveSkillAbility.h"
#include "battle/ActiveSkillDurationAction.h"
#include "battle/DotDamage.h"
#include "gamedata/definitions/DotEffectValue.h"

namespace plumvale {

class AttackDot : public ActiveSkillAbility {
public:
    AttackDot(std::shared_ptr<const Ability> abilityinfo, int level);

    /// Attaches to the target's damage-over-time holder at its first hit and deals its ticks
    /// as battle time passes; each tick checks shields on its own.
    class GenerateAction : public ActiveSkillDurationAction {
    public:
        GenerateAction() { abilitytype = EnumAbilityType::ATK_Dot; }

        /// Attaches (ignoring the ratio) and deals the ticks due at time 0; always done.
        bool ProcessingAction(float ratio) override;
        std::optional<SimulationLog::LogData> GetCastingLogData() const override;
        /// Advances `totaltime` and deals the ticks now due; 1 while ticks remain, else 0.
        float CheckRemainTime(float delta) override;
        /// Attaches without dealing the ticks due at time 0 (a shield blocked the cast).
        void SkipDot();

        AttackType atk_type = AttackType::Physic;
        eDotType effect_type = eDotType::None;
        float cri_dmg = 1.0f;
        PoolVector<DotDamage> dotdmgs;  ///< the ticks not yet dealt or skipped, in order
        float totaltime = 0.0f;         ///< seconds since attaching

    private:
        void Attach();
        void DealTicksDue(float time);
    };

    ActionList GetActions(const UnitPtr& caster, const UnitPtr& maintarget, BattleMode_CharacterGroup& targetgroup,
                          SkillTarget skilltarget, SkillTargetPriority targetpriority) override;

    const CharacterDatas::DotEffectValue* doteffect = nullptr;
};

}  // namespace plumvale
