// The one day rule of the daily limits, on the client's clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace plumvale {

/// A stored Unix time in milliseconds belongs to an earlier day when it is strictly earlier
/// than 00:00 of the current local date (the device's time zone); 0 means never and is always
/// earlier. Main thread only.
class DayRule {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// The current moment of the clock (the system clock unless a test set one).
    static std::chrono::system_clock::time_point Now();
    /// Replaces the clock; null restores the system clock.
    static void SetClock(Clock clock);

    /// 00:00 of the current local date, as Unix milliseconds.
    static std::int64_t TodayStartMs();
    /// Whether `unixMs` lies before today's 00:00 local time.
    static bool IsEarlierDay(std::int64_t unixMs);
};

}  // namespace plumvale
