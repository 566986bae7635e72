// The stamina-full notification: the full time from the player state on the device clock,
// scheduling on pause and quit, cancelling on resume, the channels and the night rule.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/text/LanguageSource.h"
#include "engine/text/Localization.h"
#include "player/UserDataManager.h"
#include "startup/NotificationManager.h"
#include "startup/ToastRaderidiManager.h"
#include "tests/startup/StartupFixture.h"

namespace plumvale::test {
namespace {

using namespace std::chrono_literals;

// Combines the player state, the device clock and the scheduled notifications. Tests set the
// stamina, send pause, resume or quit through the engine, and then look at what is scheduled.
class NotificationManagerTest : public StartupDataTest {
protected:
    void SetUp() override {
        StartupDataTest::SetUp();
        auto terms = std::make_shared<engine::LanguageSource>();
        terms->SetTranslation("Notification/Title_StaminaNoti", "English", "Stamina is full");
        terms->SetTranslation("Notification/Desc_StaminaNoti", "English", "Come back and play");
        engine::Localization::AddSource(terms);
        // Push consent is on and night consent off unless a test changes it.
        Consent(true, false);
    }

    static UserDataManager& User() { return UserDataManager::Instance(); }
    static NotificationManager& Notifications() { return *NotificationManager::Instance(); }

    /// Level 1 has a stamina maximum of 60 in the sample data. The stamina passes through -1 so
    /// that it changes, which is what recomputes the full time.
    void SetStamina(std::int64_t current, engine::LocalMilliseconds lastChargeLocal) {
        User().level.value(1);
        // The charge time goes in before the stamina, because changing it alone does not recompute
        // the full time; the stamina change below then picks it up.
        User().staminarechargetime.value(ToUnixMs(lastChargeLocal));
        User().cur_staminapoint.value(-1);
        User().cur_staminapoint.value(current);
    }

    // Local time minus the clock's offset from UTC: at +09:00, 12:10 becomes 03:10.
    std::int64_t ToUnixMs(engine::LocalMilliseconds local) const {
        return (local.time_since_epoch() - clock->UtcOffset({})).count();
    }

    static void Consent(bool push, bool night) {
        ToastRaderidiManager::Instance()->push = push;
        ToastRaderidiManager::Instance()->adnightpush = night;
    }

    const std::vector<engine::LocalNotifications::Scheduled>& Scheduled() const {
        return services.notifications->ScheduledNotifications();
    }
};

// 10 of 60 points are missing and each takes ten minutes, so 100 minutes after the charge at 12:00
// the stamina is full: 13:40.
TEST_F(NotificationManagerTest, PausingSchedulesTheStaminaNoticeForTheFullTime) {
    SetStamina(50, LocalAt(12, 0));
    Notifications().Init();
    EXPECT_EQ(clock->ToLocal(Notifications().datetime_noti_staminafull), LocalAt(13, 40));
    EXPECT_TRUE(Scheduled().empty()) << "nothing while the application is in front";

    GetEngine().SendApplicationPause(true);
    ASSERT_EQ(Scheduled().size(), 1u);
    // A reference into the live list, valid only until the resume below empties it.
    const auto& notice = Scheduled()[0];
    EXPECT_EQ(notice.id, 100);
    EXPECT_EQ(notice.channelId, "Plumvale_StaminaChannel");
    EXPECT_EQ(clock->ToLocal(notice.notification.fireTime), LocalAt(13, 40));
    EXPECT_EQ(notice.notification.title, "Stamina is full");
    EXPECT_EQ(notice.notification.text, "Come back and play");
    EXPECT_EQ(notice.notification.smallIcon, "icon_1");
    EXPECT_EQ(notice.notification.largeIcon, "");
    // The log line puts the full time first and the current device time, 12:30, second.
    EXPECT_TRUE(Logs().Contains("2024-06-01 13:40:00 +09:00 // 2024-06-01 12:30:00 +09:00,"));
    EXPECT_TRUE(Logs().Contains("StaminaNoti Add"));

    // Coming back cancels it before it fired; quitting schedules it again.
    GetEngine().SendApplicationPause(false);
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_EQ(services.notifications->Cancellations(), 1);
    GetEngine().SendApplicationQuit();
    EXPECT_EQ(Scheduled().size(), 1u);
}

// Each row breaks one condition for scheduling and keeps the others plausible, so an empty list
// points to that condition. At 14:00 the notice for 13:40 would already be late.
TEST_F(NotificationManagerTest, NothingIsScheduledWhenFullWithoutConsentOrWhenTheTimeHasPassed) {
    struct Case {
        std::int64_t stamina;
        bool push;
        int nowHour;
        const char* why;
    };
    const Case cases[] = {
        {60, true, 12, "at the maximum"},
        {75, true, 12, "above the maximum"},
        {50, false, 12, "push consent off"},
        {50, true, 14, "the full time (13:40) has passed"},
    };
    Notifications().Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        clock->SetLocalNow(LocalAt(c.nowHour, 0));
        Consent(c.push, false);
        SetStamina(c.stamina, LocalAt(12, 0));
        GetEngine().SendApplicationPause(true);
        EXPECT_TRUE(Scheduled().empty());
        // Returns to the foreground so that the next row starts with a fresh pause.
        GetEngine().SendApplicationPause(false);
    }
}

TEST_F(NotificationManagerTest, TheFullTimeFollowsTheStaminaButNotTheChargeTimeAlone) {
    SetStamina(50, LocalAt(12, 0));
    Notifications().Init();
    // Five points are missing, so 50 minutes after 12:00 gives 12:50.
    User().cur_staminapoint.value(55);
    EXPECT_EQ(clock->ToLocal(Notifications().datetime_noti_staminafull), LocalAt(12, 50));
    User().staminarechargetime.value(ToUnixMs(LocalAt(12, 10)));
    EXPECT_EQ(clock->ToLocal(Notifications().datetime_noti_staminafull), LocalAt(12, 50));
    EXPECT_TRUE(Logs().Contains("2024-06-01 03:10:00 +00:00")) << "the new charge time is logged";
    // Four points from the new charge time 12:10 also end at 12:50. With the old charge time it
    // would be 12:40, so this shows that the later stamina change does use the new one.
    User().cur_staminapoint.value(56);
    EXPECT_EQ(clock->ToLocal(Notifications().datetime_noti_staminafull), LocalAt(12, 50));
}

// A repeated Init must neither register a channel again nor subscribe again to the player state.
// The subscription is checked through the log, where each charge time change adds one line.
TEST_F(NotificationManagerTest, InitTwiceRegistersEachChannelOnceAndDoesNotDoubleTheSubscriptions) {
    SetStamina(50, LocalAt(12, 0));
    Notifications().Init();  // the first use already ran it once
    for (const char* name : {"Plumvale_DayTimeChannel", "Plumvale_NightTimeChannel", "Plumvale_StaminaChannel"}) {
        EXPECT_EQ(services.notifications->Registrations(name), 1) << name;
        const engine::NotificationChannel channel = services.notifications->GetChannel(name);
        EXPECT_EQ(channel.name, name);
        EXPECT_EQ(channel.description, name);
        EXPECT_EQ(channel.importance, 3);
    }
    EXPECT_EQ(Notifications().channels[2].id, "Plumvale_StaminaChannel");

    // The count is taken right before the change; a second subscription would raise it by two.
    const std::size_t before = Logs().Count(engine::LogLevel::Info, "+00:00");
    User().staminarechargetime.value(ToUnixMs(LocalAt(11, 0)));
    EXPECT_EQ(Logs().Count(engine::LogLevel::Info, "+00:00"), before + 1);
}

// Night starts at 21:00 and ends before 8:00, and both borders are tested to the minute. The days
// column moves the morning times to the next date.
TEST_F(NotificationManagerTest, TheNightRuleNeedsTheNightConsentFrom21To8) {
    struct Case {
        int hour;
        int minute;
        int days;
        bool night;
    };
    const Case cases[] = {
        {20, 59, 0, false},
        {21, 0, 0, true},
        {7, 59, 1, true},
        {8, 0, 1, false},
    };
    Notifications().Init();
    for (const Case& c : cases) {
        for (bool consent : {false, true}) {
            SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) +
                         (consent ? " consent" : " no consent"));
            // One point missing: full ten minutes after the last charge, five minutes from now.
            const engine::LocalMilliseconds full = LocalAt(c.hour, c.minute, c.days);
            // The clock is moved before the full time, otherwise the notice would be dropped as
            // already past and the night rule would never decide.
            clock->SetLocalNow(full - 5min);
            Consent(true, consent);
            SetStamina(59, full - 10min);
            ASSERT_EQ(clock->ToLocal(Notifications().datetime_noti_staminafull), full);
            // IsNightTime looks only at the time; consent is weighed separately when scheduling.
            EXPECT_EQ(NotificationManager::IsNightTime(full), c.night);
            GetEngine().SendApplicationPause(true);
            // The condition reads as (not night or consent): a daytime notice needs no night
            // consent, a night one does.
            EXPECT_EQ(Scheduled().size(), !c.night || consent ? 1u : 0u);
            GetEngine().SendApplicationPause(false);
        }
    }
}

}  // namespace
}  // namespace plumvale::test
