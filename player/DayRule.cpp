// The day rule: today's local midnight from the client's clock.
#include "player/DayRule.h"

#include <ctime>

#include "core/SingletonRegistry.h"

namespace plumvale {

namespace {

DayRule::Clock& CurrentClock() {
    static DayRule::Clock clock;
    return clock;
}

void ResetClockForTests() { CurrentClock() = nullptr; }

}  // namespace

std::chrono::system_clock::time_point DayRule::Now() {
    const auto& clock = CurrentClock();
    return clock ? clock() : std::chrono::system_clock::now();
}

void DayRule::SetClock(Clock clock) {
    SingletonRegistry::Register(&ResetClockForTests);
    CurrentClock() = std::move(clock);
}

std::int64_t DayRule::TodayStartMs() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;  // let the zone say whether midnight is in summer time
    const std::time_t midnight = std::mktime(&local);
    return static_cast<std::int64_t>(midnight) * 1000;
}

bool DayRule::IsEarlierDay(std::int64_t unixMs) { return unixMs < TodayStartMs(); }

}  // namespace plumvale
