// BattleMode_ActiveSynergyAction: one synergy cast, landed whole by its synergy visual.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "battle/ActiveSkillAbilityAction.h"
#include "battle/BattlePool.h"
#include "battle/GroupType.h"

namespace plumvale {

class BattleMode_Character;

/// Effects grouped per target in first-added order; keeps its units alive while queued.
class BattleMode_ActiveSynergyAction {
public:
    using UnitPtr = std::shared_ptr<BattleMode_Character>;
    using EffectList = PoolVector<std::shared_ptr<ActiveSkillAbilityAction>>;

    /// Files `action` under its target; an action without a target is ignored.
    void AddAction(std::shared_ptr<ActiveSkillAbilityAction> action);
    /// Room for `targets` targets with `effects` effects each; the cast is the same without it.
    void Reserve(std::size_t targets, std::size_t effects);
    /// Lands the whole cast: dead targets are skipped (their lists stay), a shield absorbs the
    /// cast for its unit (the list stays), every other target gets all its effects once.
    void ProcessAction();

    /// The triggering member for archer, thief and wizard casts; else null.
    UnitPtr Caster;
    GroupType castingGroupType = GroupType::None;
    PoolVector<std::pair<UnitPtr, EffectList>> targetActions;

private:
    std::size_t effectsPerTarget_ = 1;
};

}  // namespace plumvale
