// The development server's clock: the moment every daily rule of the server reads.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

namespace plumvale::devserver {

/// Unix time in milliseconds as the server sees it: the system clock, or a moment set by the
/// `--clock` option (from which it runs on in real time) or by a test (where it stands still).
/// Days begin at 00:00 local time of the server's machine, the same rule the client applies on
/// the same machine. Thread-safe.
class DevServerClock {
public:
    /// Now, Unix milliseconds.
    std::int64_t NowMs() const;

    /// The clock reads `unixMs` from now on and stands still until it is set again.
    void Set(std::int64_t unixMs);
    /// The clock reads `unixMs` now and runs on in real time from there.
    void RunFrom(std::int64_t unixMs);
    /// Moves the clock by `ms` (either way), running or standing still as it was.
    void Advance(std::int64_t ms);
    /// Back to the system clock.
    void Reset();

    /// 00:00 local time of the day holding `unixMs`, as Unix milliseconds.
    static std::int64_t DayStartMs(std::int64_t unixMs);
    /// 00:00 local time of the Monday of the week holding `unixMs`, as Unix milliseconds.
    static std::int64_t WeekStartMs(std::int64_t unixMs);
    /// 00:00 local time of the first day of the month holding `unixMs`, as Unix milliseconds.
    static std::int64_t MonthStartMs(std::int64_t unixMs);
    /// 00:00 local time of today by this clock.
    std::int64_t TodayStartMs() const { return DayStartMs(NowMs()); }
    /// Whether the stored moment `unixMs` lies before today's 00:00; 0 (never) always does.
    bool IsEarlierDay(std::int64_t unixMs) const { return unixMs < TodayStartMs(); }

    /// A moment as the `--clock` option gives it: Unix milliseconds (digits), or a local date
    /// and time "YYYY-MM-DDTHH:MM:SS" (or "YYYY-MM-DD" for its 00:00). None for anything else.
    static std::optional<std::int64_t> ParseMoment(std::string_view text);

private:
    static std::int64_t SystemMs();

    mutable std::mutex mutex_;
    /// What the clock read at `setAtSystemMs_` (running) or reads (standing); none: system time.
    std::optional<std::int64_t> base_;
    std::int64_t setAtSystemMs_ = 0;
    bool standing_ = false;
};

}  // namespace plumvale::devserver
