// DurationBuff: the skill ability of flat, timed stat changes (Special_Buff and Special_Debuff).
#pragma once

#include <vector>

#include "battle/ActiveSkillAbility.h"
#include "battle/ActiveSkillDurationAction.h"
#include "gamedata/definitions/BuffEffectValue.h"
#include "gamedata/definitions/BuffStatChange.h"

namespace plumvale {

class DurationBuff : public ActiveSkillAbility {
public:
    DurationBuff(std::shared_ptr<const Ability> abilityinfo, int level);

    /// Joins the debuff holder when `debuff`, else the buff holder. Applied once per cast at
    /// the first hit that reaches the target (always done).
    class GenerateAction : public ActiveSkillDurationAction {
    public:
        /// One stat change: target stat and flat amount in the stat's own unit.
        using BuffStats = CharacterDatas::BuffStatChange;

        bool ProcessingAction(float ratio) override;
        std::optional<SimulationLog::LogData> GetCastingLogData() const override;
        float CheckRemainTime(float delta) override;

        bool debuff = false;
        PoolVector<BuffStats> buffstats;
    };

    ActionList GetActions(const UnitPtr& caster, const UnitPtr& maintarget, BattleMode_CharacterGroup& targetgroup,
                          SkillTarget skilltarget, SkillTargetPriority targetpriority) override;

    /// The row's stat entries; null when the row has none.
    const CharacterDatas::BuffEffectValue* buffeffect = nullptr;
};

}  // namespace plumvale
