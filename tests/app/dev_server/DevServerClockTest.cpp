// The development server's clock: set, advanced, its day boundary and the moments its option reads.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>

#include "app/dev_server/DevServerClock.h"

namespace plumvale::devserver {
namespace {

/// Local time as Unix milliseconds.
std::int64_t Local(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    // `std::tm` counts years from 1900 and months from 0, so March 2025 is stored as 125 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // -1 lets `mktime` decide whether daylight saving applies on that date, so the expected
    // moments hold in whatever time zone the tests run.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

TEST(DevServerClockTest, ASetClockStandsStillAndMovesOnlyWhenAdvanced) {
    DevServerClock clock;
    const std::int64_t noon = Local(2025, 3, 14, 12, 0, 0);
    clock.Set(noon);
    EXPECT_EQ(clock.NowMs(), noon);
    EXPECT_EQ(clock.NowMs(), noon);
    clock.Advance(90'000);
    EXPECT_EQ(clock.NowMs(), noon + 90'000);
    // A negative step moves the clock back: from 12:01:30, minus twelve hours and the 90 s, to
    // midnight.
    clock.Advance(-12 * 3'600'000LL - 90'000);
    EXPECT_EQ(clock.NowMs(), Local(2025, 3, 14, 0, 0, 0));

    // From here the clock runs on with real time, so the reading is checked against a range of one
    // minute instead of an exact value.
    clock.RunFrom(noon);
    const std::int64_t running = clock.NowMs();
    EXPECT_GE(running, noon);
    EXPECT_LT(running, noon + 60'000);
}

TEST(DevServerClockTest, TheDayBeginsAtLocalMidnight) {
    DevServerClock clock;
    clock.Set(Local(2025, 3, 14, 9, 30, 0));
    const std::int64_t midnight = Local(2025, 3, 14, 0, 0, 0);
    EXPECT_EQ(clock.TodayStartMs(), midnight);
    EXPECT_FALSE(clock.IsEarlierDay(midnight)) << "00:00 belongs to today";
    EXPECT_TRUE(clock.IsEarlierDay(midnight - 1));
    EXPECT_TRUE(clock.IsEarlierDay(0)) << "never";
    EXPECT_FALSE(clock.IsEarlierDay(Local(2025, 3, 14, 23, 59, 59)));
    // The last millisecond before midnight belongs to the 13th, so its day starts a full day
    // earlier.
    EXPECT_EQ(DevServerClock::DayStartMs(midnight - 1), Local(2025, 3, 13, 0, 0, 0));
}

TEST(DevServerClockTest, WeeksBeginOnMondayAndMonthsOnTheFirstAtLocalMidnight) {
    struct Case {
        std::int64_t moment;
        std::int64_t week;
        std::int64_t month;
    };
    // 2025-03-10 is a Monday; 2025-03-02 a Sunday.
    const Case cases[] = {
        {Local(2025, 3, 14, 9, 30, 0), Local(2025, 3, 10, 0, 0, 0), Local(2025, 3, 1, 0, 0, 0)},
        {Local(2025, 3, 10, 0, 0, 0), Local(2025, 3, 10, 0, 0, 0), Local(2025, 3, 1, 0, 0, 0)},
        {Local(2025, 3, 9, 23, 59, 59), Local(2025, 3, 3, 0, 0, 0), Local(2025, 3, 1, 0, 0, 0)},
        {Local(2025, 3, 2, 12, 0, 0), Local(2025, 2, 24, 0, 0, 0), Local(2025, 3, 1, 0, 0, 0)},
        {Local(2026, 1, 1, 0, 0, 0), Local(2025, 12, 29, 0, 0, 0), Local(2026, 1, 1, 0, 0, 0)},
        {Local(2025, 12, 31, 23, 59, 59), Local(2025, 12, 29, 0, 0, 0), Local(2025, 12, 1, 0, 0, 0)},
    };
    // A week may start in an earlier month or year than the moment itself. Thursday 2026-01-01
    // belongs to the week of 2025-12-29, while its month starts on that same day. Sunday
    // 2025-03-02 closes the week that began on 24 February.
    for (const Case& c : cases) {
        EXPECT_EQ(DevServerClock::WeekStartMs(c.moment), c.week) << c.moment;
        EXPECT_EQ(DevServerClock::MonthStartMs(c.moment), c.month) << c.moment;
    }
}

TEST(DevServerClockTest, TheOptionReadsMillisecondsOrALocalDateAndTime) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> moment;
    };
    const Case cases[] = {
        {"1767225600000", 1767225600000},
        {"0", 0},
        {"2025-03-14", Local(2025, 3, 14, 0, 0, 0)},
        {"2025-03-14T23:59:58", Local(2025, 3, 14, 23, 59, 58)},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {"2025-02-30", std::nullopt},
        {"2025-13-01", std::nullopt},
        {"2025-03-14 10:00:00", std::nullopt},
        {"2025-03-14T24:00:00", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"soon", std::nullopt},
    };
    // Comparing optionals keeps "0", a valid moment, apart from a text that is refused. Impossible
    // dates such as 30 February are refused, not rolled over into March as `mktime` would do, and
    // a number too large for 64 bits is refused as well.
    for (const Case& c : cases) EXPECT_EQ(DevServerClock::ParseMoment(c.text), c.moment) << c.text;
}

}  // namespace
}  // namespace plumvale::devserver
