// ActiveSkillInfo: a combatant's active skill at its rank and level, which plans casts.
#pragma once

#include <memory>
#include <vector>

#include "battle/ActiveSkillAbility.h"

namespace plumvale {

class BattleMode_ActiveSkillAction;

/// Owned by its combatant and rebuilt at every stat refresh. Owns its abilities, which share
/// the static rows.
class ActiveSkillInfo {
public:
    using Ability = CharacterDatas::SkillInfo::Ability;
    using UnitPtr = std::shared_ptr<BattleMode_Character>;

    /// Stores the two kinds and appends one ability per row whose type is 0 to 14, in order;
    /// other rows are skipped silently. Call once on a fresh object. `owner` keeps the rows
    /// alive for as long as the abilities refer to them (may be empty when they outlive it).
    void Set(SkillTarget target, SkillTargetPriority targetpriority, const std::vector<Ability>& abilities, int level,
             std::shared_ptr<const void> owner = {});

    /// Plans one cast: every ability's effects, grouped by target in ability order. Always
    /// returns a cast, which may hold no target. Writes the cast line when the caster has a
    /// battle log.
    std::shared_ptr<BattleMode_ActiveSkillAction> GetAction(const UnitPtr& caster, const UnitPtr& maintarget,
                                                            BattleMode_CharacterGroup& targetgroup);

    SkillTarget target = SkillTarget::None;
    SkillTargetPriority targetpriority = SkillTargetPriority::None;
    std::vector<std::unique_ptr<ActiveSkillAbility>> abilitylist;
};

}  // namespace plumvale
