// KnightCondition_HpIncrease: the knight members and step after an HP bonus refresh.
#pragma once

#include <memory>
#include <vector>

#include "battle/GroupType.h"
#include "battle/SynergyCondition.h"

namespace plumvale {

class BattleMode_Character;

/// Sent after every membership change on the knights' side.
class KnightCondition_HpIncrease : public SynergyCondition {
public:
    using UnitList = std::vector<std::shared_ptr<BattleMode_Character>>;

    KnightCondition_HpIncrease(GroupType side, std::shared_ptr<const UnitList> members, int step)
        : groupType(side), effectedCharacters(std::move(members)) {
        Step = step;
    }

    GroupType groupType = GroupType::None;
    /// The synergy's own member list (not a copy): it follows later changes and is emptied when
    /// a battle ends or the side is cleared. Never null.
    std::shared_ptr<const UnitList> effectedCharacters;
};

}  // namespace plumvale
