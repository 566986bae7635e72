// SummonerCondition: the summoner synergy's timer and switch.
#pragma once

#include "battle/GroupType.h"
#include "battle/SynergyCondition.h"

namespace plumvale {

/// One per side for the whole stage, reused by every battle and queued with each summoner cast.
class SummonerCondition : public SynergyCondition {
public:
    /// `attackDelay` in scaled battle seconds; the timer starts full.
    SummonerCondition(GroupType side, float attackDelay)
        : groupType(side), AttackDelay(attackDelay), RemainTime(attackDelay) {}

    /// Switches off and fills the timer again.
    void Reset();

    bool IsActive = true;
    /// The summoners' side.
    const GroupType groupType;
    /// Scaled battle seconds between casts.
    const float AttackDelay;
    /// Scaled battle seconds until the next cast.
    float RemainTime;
};

}  // namespace plumvale
