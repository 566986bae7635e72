// SynergyActionInfo: turns a job's ability list into synergy abilities and builds its casts.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "battle/ActiveSynergyAbility.h"
#include "battle/BattleEnums.h"
#include "battle/BattleMode_ActiveSynergyAction.h"
#include "gamedata/definitions/ConstValueSO.h"

namespace plumvale {

class BattleMode_Character;
class BattleMode_JobSynergy;

namespace BattleMode::SynergyAction {

/// Owned by its synergy for the whole stage. Main thread only.
class SynergyActionInfo {
public:
    using UnitPtr = std::shared_ptr<BattleMode_Character>;
    using UnitList = std::vector<UnitPtr>;

    /// `synergy` owns this builder and outlives it.
    explicit SynergyActionInfo(BattleMode_JobSynergy& synergy) : synergy(synergy) {}

    /// Appends one ability per entry in list order. An entry of a type without a synergy form
    /// is skipped with an information line naming the type; a number outside the types is
    /// skipped silently.
    void Set(const std::vector<ConstValueSO::SynergyAbility>& _abilities);

    /// A new cast holding every ability's effects for every target, filed per target. The
    /// caller sets the cast's `Caster` and `castingGroupType`. `finalmulti` scales amounts and
    /// durations (not drain shares).
    std::shared_ptr<BattleMode_ActiveSynergyAction> GetAction(const UnitPtr& caster, std::span<const UnitPtr> targets,
                                                              int step, AttackType attackType, int overallValue,
                                                              float finalmulti);
    std::shared_ptr<BattleMode_ActiveSynergyAction> GetAction(const UnitPtr& caster, const UnitList& targets, int step,
                                                              AttackType attackType, int overallValue,
                                                              float finalmulti) {
        return GetAction(caster, std::span<const UnitPtr>(targets), step, attackType, overallValue, finalmulti);
    }

    BattleMode_JobSynergy& synergy;
    std::vector<std::unique_ptr<ActiveSynergyAbility>> abilities;
};

}  // namespace BattleMode::SynergyAction
}  // namespace plumvale
