// StaminaTimer: the countdown to the next stamina point beside a stamina bar.
#pragma once

#include <functional>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/ui/Text.h"

namespace plumvale {

/// The countdown reads the trusted clock (`DayRule::Now`) once when it starts and then counts down
/// by 1 s of real time a step, without resynchronising. Main thread only.
class StaminaTimer : public engine::Copyable<StaminaTimer> {
public:
    static constexpr const char* kComponentName = "StaminaTimer";
    /// Milliseconds after the server's charge time at which the next point comes due.
    static constexpr std::int64_t kPeriodMs = 10 * 60 * 1000;

    /// The countdown text, "(mm:ss)".
    engine::Ref<engine::Text> text;

    /// Shows the text empty and (re)starts the countdown to `staminarechargetime` + 10 minutes;
    /// `onEnd` runs once when it reaches zero (at once when that lies in the past). Nothing starts
    /// while the text or this component is inactive or disabled.
    void SetTimer(std::function<void()> onEnd);
    /// Stops the countdown; the text is hidden and cleared.
    void SetEmpty();
    bool IsCounting() const { return handle_.IsRunning(); }

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine Countdown(double remaining, std::function<void()> onEnd);

    engine::RoutineHandle handle_;
};

}  // namespace plumvale
