// HealerCondition: the healer synergy's count of hits its side has taken.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/GroupType.h"
#include "battle/SynergyCondition.h"

namespace plumvale {

class BattleMode_Character;

/// One per side for the whole stage, reused by every battle and queued with each healer cast.
/// The unit hit last is held weakly.
class HealerCondition : public SynergyCondition {
public:
    HealerCondition(std::int32_t maxHit, GroupType side) : MaxHit(maxHit), groupType(side) {}

    /// Hits counted / hits needed, for the gauge; 0 when no hit is needed (never NaN).
    float GetCurrentRatio() const;
    /// Forgets the unit hit last, counts from 0 and switches off.
    void Reset();

    std::int32_t MaxHit = 0;
    std::int32_t HitCount = 0;
    std::weak_ptr<BattleMode_Character> HitCharacter;
    /// The healers' side.
    GroupType groupType = GroupType::None;
    bool IsActive = false;
};

}  // namespace plumvale
