// KnightCondition_Attack: the record queued with the knight cast, carrying the crit reduction.
#pragma once

#include <memory>

#include "battle/KnightCondition_CritDecrease.h"
#include "battle/SynergyCondition.h"

namespace plumvale {

class BattleMode_CharacterGroup;

class KnightCondition_Attack : public SynergyCondition {
public:
    KnightCondition_Attack(const std::shared_ptr<BattleMode_CharacterGroup>& targetSide,
                           std::shared_ptr<KnightCondition_CritDecrease> critdecrease)
        : targetGroup(targetSide), condition_critdecrease(std::move(critdecrease)) {}

    /// The enemy side, held weakly.
    std::weak_ptr<BattleMode_CharacterGroup> targetGroup;
    /// Never null.
    std::shared_ptr<KnightCondition_CritDecrease> condition_critdecrease;
};

}  // namespace plumvale
