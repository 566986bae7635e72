// ActiveSynergyAbility: the planner base of a synergy ability; one per ability entry of a job.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "battle/ActiveSkillAbilityAction.h"
#include "battle/BattleEnums.h"
#include "battle/BattlePool.h"
#include "gamedata/definitions/ConstValueSO.h"

namespace plumvale {

class BattleMode_Character;
class BattleMode_JobSynergy;

/// Plans one ability's effects for one synergy cast from the step tables of its entry. Owned by
/// its synergy's action builder; holds no state between casts.
class ActiveSynergyAbility {
public:
    using UnitPtr = std::shared_ptr<BattleMode_Character>;
    using UnitList = std::vector<UnitPtr>;
    /// The targets of one cast, in order.
    using Targets = std::span<const UnitPtr>;
    using ActionList = PoolVector<std::shared_ptr<ActiveSkillAbilityAction>>;

    /// `synergy` owns this ability (through its builder) and outlives it.
    ActiveSynergyAbility(BattleMode_JobSynergy& synergy, ConstValueSO::SynergyAbility abilityinfo);
    virtual ~ActiveSynergyAbility() = default;

    // Made for the units and synergies of every battle: their memory is recycled.
    static void* operator new(std::size_t bytes) { return BattlePool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { BattlePool::Free(block, bytes); }

    /// One effect per target, in target order, all with the same values. `caster` may be null;
    /// `SynergyOverall` scales the step tables, `finalMultValue` the planned amounts.
    virtual ActionList GetActions(int step, const UnitPtr& caster, Targets targets, AttackType attackType,
                                  int SynergyOverall, float finalMultValue) = 0;

    BattleMode_JobSynergy& synergy;
    ConstValueSO::SynergyAbility abilityinfo;

protected:
    /// The main step table's value; 0 at step 0.
    float BaseStepValue(int step, int overall) const;
    /// The second step table's value; 0 at step 0 or when the entry has none.
    float EffectStepValue(int step, int overall) const;
};

}  // namespace plumvale
