// The development server's clock and its day rule.
#include "app/dev_server/DevServerClock.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace plumvale::devserver {

// Reads the time from one of three states, all guarded by `mutex_`: without `base_` the system
// clock, with `standing_` the fixed `base_`, otherwise `base_` plus the system time passed since
// `setAtSystemMs_`. The setters only switch between these states, and no thread has to keep the
// clock ticking. The day, week and month starts use none of this state: they break a moment into
// local calendar fields, move the date and turn its midnight back into Unix milliseconds.
std::int64_t DevServerClock::SystemMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t DevServerClock::NowMs() const {
    std::lock_guard lock(mutex_);
    if (!base_) return SystemMs();
    // Running, a `base_` of 1000 set at system time 5000 reads 1300 when the system clock shows
    // 5300.
    return standing_ ? *base_ : *base_ + (SystemMs() - setAtSystemMs_);
}

void DevServerClock::Set(std::int64_t unixMs) {
    std::lock_guard lock(mutex_);
    base_ = unixMs;
    standing_ = true;
}

void DevServerClock::RunFrom(std::int64_t unixMs) {
    std::lock_guard lock(mutex_);
    base_ = unixMs;
    setAtSystemMs_ = SystemMs();
    standing_ = false;
}

void DevServerClock::Advance(std::int64_t ms) {
    std::lock_guard lock(mutex_);
    // On the system clock there is no base to shift, so the present moment becomes a running one
    // first. A clock already set keeps its mode and its `setAtSystemMs_`; only the reading moves.
    if (!base_) {
        base_ = SystemMs();
        setAtSystemMs_ = *base_;
        standing_ = false;
    }
    *base_ += ms;
}

void DevServerClock::Reset() {
    std::lock_guard lock(mutex_);
    base_.reset();
    standing_ = false;
}

namespace {

// The local calendar fields of `unixMs`, floored to its second so a moment before 1970 still finds
// its own day.
std::tm LocalTime(std::int64_t unixMs) {
    std::int64_t seconds = unixMs / 1000;
    // Division truncates toward zero: -1 ms gives second 0 with remainder -1, so it steps down to
    // second -1, while -1000 ms has no remainder and stays at -1.
    if (unixMs % 1000 < 0) --seconds;
    const auto moment = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

// 00:00 local time of `local`'s date moved by `days`, as Unix milliseconds.
std::int64_t MidnightMs(std::tm local, int days) {
    // The day may leave the month, even fall to 0 or below; `mktime` carries it into the
    // neighbouring month or year.
    local.tm_mday += days;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;  // the zone says whether midnight is in summer time
    return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

}  // namespace

std::int64_t DevServerClock::DayStartMs(std::int64_t unixMs) { return MidnightMs(LocalTime(unixMs), 0); }

std::int64_t DevServerClock::WeekStartMs(std::int64_t unixMs) {
    const std::tm local = LocalTime(unixMs);
    // Days back to Monday: Monday (1) gives 0, Wednesday (3) gives 2, Sunday (0) gives 6.
    return MidnightMs(local, -((local.tm_wday + 6) % 7));  // tm_wday counts from Sunday
}

std::int64_t DevServerClock::MonthStartMs(std::int64_t unixMs) {
    const std::tm local = LocalTime(unixMs);
    return MidnightMs(local, 1 - local.tm_mday);
}

std::optional<std::int64_t> DevServerClock::ParseMoment(std::string_view text) {
    auto number = [](std::string_view digits, int& out) {
        if (digits.empty()) return false;
        // `from_chars` would take a minus sign, so "-5" has to be refused here.
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
        }
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return error == std::errc() && end == digits.data() + digits.size();
    };
    if (text.empty()) return std::nullopt;
    // Digits alone are always milliseconds, so "20240501" is not read as a date.
    if (text.find_first_not_of("0123456789") == std::string_view::npos) {
        std::int64_t ms = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return ms;
    }
    // YYYY-MM-DD[THH:MM:SS]
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-') return std::nullopt;
    std::tm local{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!number(text.substr(0, 4), year) || !number(text.substr(5, 2), month) || !number(text.substr(8, 2), day)) {
        return std::nullopt;
    }
    if (text.size() == 19) {
        if (text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
        if (!number(text.substr(11, 2), hour) || !number(text.substr(14, 2), minute) ||
            !number(text.substr(17, 2), second)) {
            return std::nullopt;
        }
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    // `mktime` also rewrites `local` with the normalised date, which the next check compares with
    // the one typed.
    const std::time_t moment = std::mktime(&local);
    // mktime normalises 31 April into 1 May: such a date is no date.
    if (local.tm_mday != day || local.tm_mon != month - 1) return std::nullopt;
    return static_cast<std::int64_t>(moment) * 1000;
}

}  // namespace plumvale::devserver
