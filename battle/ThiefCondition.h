// ThiefCondition: the thief member whose basic attack landed critically.
#pragma once

#include <memory>

#include "battle/SynergyCondition.h"

namespace plumvale {

class BattleMode_Character;

/// One per thief cast, queued with it.
class ThiefCondition : public SynergyCondition {
public:
    explicit ThiefCondition(std::shared_ptr<BattleMode_Character> member) : character(std::move(member)) {}

    std::shared_ptr<BattleMode_Character> character;
};

}  // namespace plumvale
