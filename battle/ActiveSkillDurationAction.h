// ActiveSkillDurationAction: the base of timed effects, the entries of the status holders.
#pragma once

#include <string>
#include <string_view>

#include "battle/ActiveSkillAbilityAction.h"

namespace plumvale {

class ActiveSkillDurationAction : public ActiveSkillAbilityAction {
public:
    /// Advances the entry by `delta` scaled battle seconds and returns what is left; at most 0
    /// means the entry is over. Each call advances, so a holder calls it once per tick.
    virtual float CheckRemainTime(float delta);

    /// Seconds, fixed when the effect is planned.
    float duration = 0.0f;
    /// Seconds left; set to `duration` when the effect is applied.
    float remaintime = 0.0f;

protected:
    /// Advances as the base does and, once the time has run out, writes the end line of
    /// `ability` (with `value`) in the target's battle log. Inline: every entry's every tick.
    float CountDownAndLogEnd(float delta, EnumAbilityType ability, std::string_view value = {}) {
        remaintime -= delta;
        if (remaintime <= 0.0f) LogEnd(ability, value);
        return remaintime;
    }

private:
    void LogEnd(EnumAbilityType ability, std::string_view value) const;
};

}  // namespace plumvale
