// BattleMode_AggroState: a single-entry taunt holder (units keep their taunts in a BattleMode_State).
#pragma once

#include <functional>
#include <memory>

#include "battle/ActiveSkillDurationAction.h"

namespace plumvale {

class BattleMode_AggroState {
public:
    explicit BattleMode_AggroState(std::function<void()> onChanged = {}) : onChanged(std::move(onChanged)) {}

    /// Replaces the entry and calls `onChanged`.
    void AddAction(std::shared_ptr<ActiveSkillDurationAction> entry);
    /// Advances the entry by `delta` seconds; clears it at expiry and calls `onChanged`.
    void StateCheck(float delta);
    /// The entry's caster, or null.
    std::shared_ptr<BattleMode_Character> Get_AggroTarget() const;

    std::shared_ptr<ActiveSkillDurationAction> action;
    std::function<void()> onChanged;
};

}  // namespace plumvale
