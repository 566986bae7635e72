// ActiveSkillAbility: the planner base of a skill ability; one per ability row of a skill.
#pragma once

#include <memory>
#include <vector>

#include "battle/ActiveSkillAbilityAction.h"
#include "battle/BattleEnums.h"
#include "battle/BattlePool.h"
#include "gamedata/definitions/SkillInfo.h"

namespace plumvale {

class BattleMode_Character;
class BattleMode_CharacterGroup;

/// Plans the effects of one ability for one cast. Holds no state between casts.
class ActiveSkillAbility {
public:
    using Ability = CharacterDatas::SkillInfo::Ability;
    using UnitPtr = std::shared_ptr<BattleMode_Character>;
    using ActionList = PoolVector<std::shared_ptr<ActiveSkillAbilityAction>>;
    using TargetList = PoolVector<UnitPtr>;

    /// `abilityinfo` is the static row, shared and never changed; `level` the caster's
    /// active-skill level.
    ActiveSkillAbility(std::shared_ptr<const Ability> abilityinfo, int level);
    virtual ~ActiveSkillAbility() = default;

    // Made for the units and synergies of every battle: their memory is recycled.
    static void* operator new(std::size_t bytes) { return BattlePool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { BattlePool::Free(block, bytes); }

    /// One effect per chosen target, in target order. The base plans nothing.
    virtual ActionList GetActions(const UnitPtr& caster, const UnitPtr& maintarget,
                                  BattleMode_CharacterGroup& targetgroup, SkillTarget skilltarget,
                                  SkillTargetPriority targetpriority);

    std::shared_ptr<const Ability> abilityinfo;
    int level = 0;
    /// The row's kinds, decoded once.
    const EnumAbilityType abilityType;
    const RangeType rangeType;

protected:
    /// One new `Effect` per target, in target order: caster and target set, then `fill` applied.
    template <class Effect, class Fill>
    static ActionList MakeEffects(const UnitPtr& caster, const TargetList& targets, Fill fill) {
        ActionList out;
        out.reserve(targets.size());
        for (const auto& unit : targets) {
            auto effect = MakePooled<Effect>();
            effect->caster = caster;
            effect->target = unit;
            fill(*effect);
            out.push_back(std::move(effect));
        }
        return out;
    }
    /// The living units of `targetgroup` this ability covers around the main target's cell.
    TargetList GetTargets(const UnitPtr& caster, const UnitPtr& maintarget, BattleMode_CharacterGroup& targetgroup,
                          SkillTarget skilltarget, SkillTargetPriority targetpriority) const;
    /// The skill artifact's curve value of the caster (0 when not made).
    static float ArtifactValue(const BattleMode_Character& caster);
    /// The grown value of `g` for `caster`; a missing sub-record counts as zero.
    float Grown(const CharacterDatas::GrowthValue* g, float artifactValue, const BattleMode_Character& caster) const;
    /// The main amount of the row (`value`), grown.
    float GrownValue(float artifactValue, const BattleMode_Character& caster) const;
    /// The duration of the row, grown (seconds).
    float GrownDuration(float artifactValue, const BattleMode_Character& caster) const;
    /// The second amount of the row (`effectvalue.effect`), grown.
    float GrownEffect(float artifactValue, const BattleMode_Character& caster) const;
};

}  // namespace plumvale
