// ArcherCondition: one archer member's count of started basic attacks within a battle.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/SynergyCondition.h"

namespace plumvale {

class BattleMode_Character;

/// Made for each member at battle start; the member is held weakly, so a record kept by a
/// visual never keeps a finished battle's unit alive.
class ArcherCondition : public SynergyCondition {
public:
    explicit ArcherCondition(const std::shared_ptr<BattleMode_Character>& character) : Character(character) {}

    /// True on the third count, which also starts the count again at 0.
    bool IsStackFull();

    std::weak_ptr<BattleMode_Character> Character;
    /// Attacks counted since the last cast: 0, 1 or 2 as a visual sees it.
    std::int32_t Stack = 0;
};

}  // namespace plumvale
