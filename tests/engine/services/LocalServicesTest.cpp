// The other local stand-ins (rewarded videos, analytics, notifications, device, clock) and the
// settings file they are installed from.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"
#include "engine/services/LocalServices.h"
#include "engine/services/Services.h"
#include "tests/support/fixture/EngineTest.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

class LocalServicesTest : public test::EngineTest {
protected:
    void SetUp() override {
        // googletest runs this before each test on a new fixture object, so `services` holds the
        // handles of an install made for that test.
        EngineTest::SetUp();
        services = LocalServices::Install();
    }

    LocalServices services;
};

// Tally of an ad's callbacks. The two counts are separate because a viewing can close without a
// reward, which leaves earned at 0 and closed at 1.
struct AdEvents {
    int earned = 0;
    int closed = 0;
};

// Creates an ad through the public service and wires both callbacks to the tally. The lambdas hold
// `events` by reference, so it must outlive the ad and also the callbacks still to come after the
// ad is released; the tests therefore declare it first.
std::shared_ptr<IRewardedAd> WiredAd(std::string_view unit, AdEvents& events) {
    auto ad = Services::RewardedAds().CreateRewardedAd(unit);
    ad->SetOnUserEarnedReward([&events] { ++events.earned; });
    ad->SetOnAdClosed([&events] { ++events.closed; });
    return ad;
}

TEST_F(LocalServicesTest, ARewardedAdLoadsThenEarnsThenCloses) {
    AdEvents events;
    auto ad = WiredAd("unit-1", events);
    ad->Show();
    EXPECT_EQ(services.ads->Recorded().shows, 0) << "nothing to show before a load";
    ad->Load();
    // Load() only asks for a video; the answer is delivered by the next step.
    EXPECT_FALSE(ad->IsLoaded());
    Step();
    ASSERT_TRUE(ad->IsLoaded());

    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "a video plays once";
    // Each step after Show() brings one callback: the first the reward (earned 1, closed 0), the
    // second the close (earned 1, closed 1).
    Step();
    EXPECT_EQ(events.earned, 1);
    EXPECT_EQ(events.closed, 0);
    Step();
    EXPECT_EQ(events.closed, 1);
    // Three more steps with nothing pending show that neither callback is repeated.
    Step(3);
    EXPECT_EQ(events.earned, 1);
    EXPECT_EQ(events.closed, 1);
    EXPECT_EQ(services.ads->Recorded().createdUnits, (std::vector<std::string>{"unit-1"}));
}

TEST_F(LocalServicesTest, NoFillAnEmptyUnitAndAnAbandonedViewing) {
    AdEvents events;
    // The fill setting is taken when Load() is called, not when the answer arrives. It is off for
    // this one load and on again before the step, and `unfilled` still ends up without a video.
    services.ads->Configure().fill = false;
    auto unfilled = WiredAd("unit-1", events);
    unfilled->Load();
    services.ads->Configure().fill = true;
    auto noUnit = WiredAd("", events);
    noUnit->Load();
    Step();
    EXPECT_FALSE(unfilled->IsLoaded());
    EXPECT_FALSE(noUnit->IsLoaded());

    // An abandoned viewing still takes two steps and still closes; only the reward callback is
    // left out.
    services.ads->Configure().earnReward = false;
    auto ad = WiredAd("unit-1", events);
    ad->Load();
    Step();
    ad->Show();
    Step(2);
    EXPECT_EQ(events.earned, 0);
    EXPECT_EQ(events.closed, 1);
}

TEST_F(LocalServicesTest, AnAdDroppedWhilePlayingStillReportsAndAStaleLoadIsIgnored) {
    AdEvents events;
    auto ad = WiredAd("unit-1", events);
    ad->Load();
    Step();
    ad->Show();
    // The test gives up its only reference while the video plays. Both callbacks must still run,
    // so a caller doesn't have to keep the ad until it closes.
    ad.reset();
    Step(2);
    EXPECT_EQ(events.earned, 1);
    EXPECT_EQ(events.closed, 1);

    // The first load's answer (no fill) is overtaken by the second one's.
    auto again = WiredAd("unit-1", events);
    services.ads->Configure().fill = false;
    again->Load();
    services.ads->Configure().fill = true;
    again->Load();
    Step();
    EXPECT_TRUE(again->IsLoaded());
}

TEST_F(LocalServicesTest, AnalyticsAnswersTheCheckLaterAndRecordsEvents) {
    std::vector<AnalyticsDependencyStatus> answers;
    Services::Analytics().CheckAndFixDependencies([&](AnalyticsDependencyStatus s) { answers.push_back(s); });
    // The setting is switched between two calls that wait for the same step. Each answer keeps the
    // state from its own call, and they arrive in call order: Available, then Unavailable.
    services.analytics->Configure().dependenciesAvailable = false;
    Services::Analytics().CheckAndFixDependencies([&](AnalyticsDependencyStatus s) { answers.push_back(s); });
    EXPECT_TRUE(answers.empty());
    Step();
    EXPECT_EQ(answers, (std::vector<AnalyticsDependencyStatus>{AnalyticsDependencyStatus::Available,
                                                               AnalyticsDependencyStatus::Unavailable}));

    // An integer and a fraction go in, and the log line shows the event name followed by its
    // parameters as key=value, in the order given.
    Services::Analytics().LogEvent("ReqUserInfo", {{"Flag", std::int64_t{511}}, {"Ratio", 0.5}});
    ASSERT_EQ(services.analytics->Events().size(), 1u);
    EXPECT_EQ(services.analytics->Events()[0].name, "ReqUserInfo");
    EXPECT_TRUE(Logs().Contains("ReqUserInfo Flag=511 Ratio=0.5"));
}

TEST_F(LocalServicesTest, NotificationChannelsAndTheSchedule) {
    ILocalNotifications& notifications = Services::Notifications();
    // Asking for an unknown channel is not an error; the result is a channel whose id is empty.
    EXPECT_TRUE(notifications.GetChannel("Stamina").id.empty());
    notifications.RegisterChannel({"Stamina", "Stamina", "first", 3});
    // Registering an id again replaces the channel, so one channel with the later description
    // remains, while the registration count goes up to 2.
    notifications.RegisterChannel({"Stamina", "Stamina", "second", 4});
    EXPECT_EQ(notifications.GetChannel("Stamina").description, "second");
    EXPECT_EQ(services.notifications->Registrations("Stamina"), 2);
    EXPECT_EQ(services.notifications->Channels().size(), 1u);

    Notification first;
    first.title = "first";
    first.fireTime = SysMilliseconds(1000ms);
    // A copy of the first with the same fire time, so only the title tells which of the two ended
    // up in the schedule.
    Notification second = first;
    second.title = "second";
    // Of four sends two entries remain: id 7, and id 100 with the title of its later send. Id 8
    // names a channel that was not registered, which costs one warning and no entry.
    notifications.SendNotification(first, "Stamina", 100);
    notifications.SendNotification(first, "Stamina", 7);
    notifications.SendNotification(second, "Stamina", 100);
    notifications.SendNotification(second, "Unregistered", 8);
    const auto& scheduled = services.notifications->ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 2u) << "id 100 replaced, the unregistered channel dropped";
    EXPECT_EQ(scheduled[0].id, 7);
    EXPECT_EQ(scheduled[1].id, 100);
    EXPECT_EQ(scheduled[1].notification.title, "second");
    EXPECT_EQ(Logs().Count(LogLevel::Warning, "Unregistered"), 1u);

    notifications.CancelAllScheduledNotifications();
    EXPECT_TRUE(services.notifications->ScheduledNotifications().empty());
    EXPECT_EQ(notifications.GetChannel("Stamina").id, "Stamina") << "channels stay";
}

TEST_F(LocalServicesTest, DeviceFreeSpaceAndOpenedLinks) {
    services.device->Configure().freeDiskSpaceMegabytes = 123;
    EXPECT_EQ(Services::Device().FreeDiskSpaceMegabytes(), 123);
    // Without a configured number the space is really measured. The result depends on the machine,
    // so the test can only ask for more than 0.
    services.device->Configure().freeDiskSpaceMegabytes.reset();
    EXPECT_GT(Services::Device().FreeDiskSpaceMegabytes(), 0) << "measured on the data folder's disk";
    Services::Device().OpenURL("https://store.example/app");
    EXPECT_EQ(services.device->OpenedUrls(), (std::vector<std::string>{"https://store.example/app"}));
}

TEST_F(LocalServicesTest, TheDeviceIsHeldInLandscapeAsTheScreenIsDrawnUntilTurned) {
    EXPECT_EQ(Services::Device().GetDeviceOrientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(Services::Device().GetScreenOrientation(), ScreenOrientation::LandscapeLeft);
    // A device section may leave the orientation out and get the default, unlike the ads section,
    // where a missing field is refused.
    EXPECT_EQ(LocalServices::ReadSettings(R"({"device": {"freeDiskSpaceMegabytes": 1}})").device.deviceOrientation,
              DeviceOrientation::LandscapeLeft);

    // Only an upright orientation can match the screen, and only the same one.
    struct Case {
        DeviceOrientation held;
        bool landscape;
        // Expected results of Matches() against a screen drawn LandscapeLeft and against one drawn
        // LandscapeRight.
        bool matchesLeft;
        bool matchesRight;
    };
    const Case cases[] = {
        {DeviceOrientation::Unknown, false, false, false},
        {DeviceOrientation::Portrait, false, false, false},
        {DeviceOrientation::PortraitUpsideDown, false, false, false},
        {DeviceOrientation::LandscapeLeft, true, true, false},
        {DeviceOrientation::LandscapeRight, true, false, true},
        {DeviceOrientation::FaceUp, false, false, false},
        {DeviceOrientation::FaceDown, false, false, false},
    };
    for (const Case& c : cases) {
        services.device->Configure().deviceOrientation = c.held;
        const DeviceOrientation held = Services::Device().GetDeviceOrientation();
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(IsLandscape(held), c.landscape) << static_cast<int>(c.held);
        EXPECT_EQ(Matches(held, ScreenOrientation::LandscapeLeft), c.matchesLeft) << static_cast<int>(c.held);
        // Turns the screen for the second comparison only; it is turned back below, so each round
        // ends with the screen as it started.
        services.device->Configure().screenOrientation = ScreenOrientation::LandscapeRight;
        EXPECT_EQ(Matches(held, Services::Device().GetScreenOrientation()), c.matchesRight) << static_cast<int>(c.held);
        services.device->Configure().screenOrientation = ScreenOrientation::LandscapeLeft;
    }
    // The table compares with landscape screens only, so the portrait match is checked here.
    EXPECT_TRUE(Matches(DeviceOrientation::Portrait, ScreenOrientation::Portrait));
}

TEST(DeviceClockTest, FixedClockReadsLocalTimeInItsZone) {
    // 2024-06-01 03:00 UTC is 12:00 at +09:00.
    const SysMilliseconds noonKst{std::chrono::sys_days{std::chrono::year{2024} / 6 / 1} + 3h};
    FixedDeviceClock clock(noonKst, 9h);
    const auto local = clock.LocalNow();
    // Subtracting the start of the local day leaves the time of day: 03:00 UTC plus 9 hours is
    // 12:00.
    EXPECT_EQ(local.time_since_epoch() - std::chrono::floor<std::chrono::days>(local).time_since_epoch(), 12h);
    clock.Advance(90min);
    EXPECT_EQ(clock.Now(), noonKst + 90min);
    // Setting a local time goes back through the offset. Local midnight of 1 June at +09:00 is
    // 15:00 UTC on 31 May, twelve hours before the starting instant, and the earlier 90 minutes no
    // longer count.
    clock.SetLocalNow(LocalMilliseconds(std::chrono::local_days{std::chrono::year{2024} / 6 / 1}.time_since_epoch()));
    EXPECT_EQ(clock.Now(), noonKst - 12h);
}

TEST(DeviceClockTest, SystemClockFollowsTheProcessTimeZone) {
    const char* previous = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv. The optional tells a variable
    // that was not set from one set to some text, and the two are restored differently.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    // POSIX counts the offset in TZ westwards, so "KST-9" means nine hours ahead of UTC. tzset()
    // makes the C library take up the change.
    setenv("TZ", "KST-9", 1);
    tzset();
    SystemDeviceClock clock;
    const SysMilliseconds at{std::chrono::sys_days{std::chrono::year{2024} / 6 / 1}};
    // EXPECT and not ASSERT: a failing ASSERT would return here and leave the changed zone to the
    // tests that follow.
    EXPECT_EQ(clock.UtcOffset(at), 9h);
    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

// Checked values such as status 301 and fill false differ from the defaults 200 and true, so a
// section that was skipped would show. The malformed cases below replace pieces of this text
// literally, so a change of spelling or spacing here must be made there too.
constexpr const char* kFullFile = R"({
  "platform": {
    "initializeError": 0,
    "launching": {"status": 301, "serverAddress": "https://game.example/"},
    "lastProvider": "facebook",
    "loginError": 7,
    "userId": "u-9",
    "accessToken": "TOPSECRET-TOKEN",
    "termsViewError": 1,
    "termsQueryError": 0,
    "terms": [{"termsContentSeq": 3, "name": "Privacy", "required": false, "agreePush": true, "agreed": false}],
    "pushQueryError": 0,
    "pushRegisterError": 0,
    "push": {"pushEnabled": true, "adAgreement": false, "adAgreementNight": true},
    "mappingError": 3302,
    "logoutError": 0,
    "withdrawError": 0,
    "contactUrl": "https://help.example/"
  },
  "ads": {"fill": false, "earnReward": true},
  "analytics": {"dependenciesAvailable": false},
  "device": {"freeDiskSpaceMegabytes": 42}
})";

TEST(LocalServicesFileTest, ReadsEverySection) {
    LocalServices::Settings s = LocalServices::ReadSettings(kFullFile);
    EXPECT_EQ(s.platform.launching.status, 301);
    EXPECT_EQ(s.platform.launching.serverAddress, "https://game.example/");
    EXPECT_EQ(s.platform.lastProvider, "facebook");
    EXPECT_EQ(s.platform.loginError, 7);
    EXPECT_EQ(s.platform.accessToken, "TOPSECRET-TOKEN");
    EXPECT_EQ(s.platform.termsViewError, 1);
    ASSERT_EQ(s.platform.terms.size(), 1u);
    EXPECT_EQ(s.platform.terms[0].termsContentSeq, 3);
    EXPECT_TRUE(s.platform.terms[0].agreePush);
    // The flags alternate (true, false, true), so mixing up two neighbours would be noticed.
    EXPECT_EQ(s.platform.push, (PushAgreement{true, false, true}));
    EXPECT_EQ(s.platform.mappingError, 3302);
    EXPECT_FALSE(s.ads.fill);
    EXPECT_FALSE(s.analytics.dependenciesAvailable);
    EXPECT_EQ(s.device.freeDiskSpaceMegabytes, 42);

    // Every section may be left out and then keeps its defaults. A null free space likewise counts
    // as no value.
    LocalServices::Settings defaults = LocalServices::ReadSettings("{}");
    EXPECT_EQ(defaults.platform.launching.status, 200);
    EXPECT_TRUE(defaults.ads.fill);
    EXPECT_FALSE(defaults.device.freeDiskSpaceMegabytes.has_value());
    EXPECT_FALSE(LocalServices::ReadSettings(R"({"device": {"freeDiskSpaceMegabytes": null}})")
                     .device.freeDiskSpaceMegabytes.has_value());
}

TEST(LocalServicesFileTest, RefusesAMalformedFileNamingTheFieldButNeverItsValue) {
    struct Case {
        std::string text;
        std::string path;  // expected in the error; empty when the file as a whole is wrong
    };
    // Swaps the first occurrence of a snippet in the full file. If the snippet isn't there,
    // std::string::replace throws out_of_range, so a mistyped case fails instead of testing the
    // unchanged text.
    auto withPlatform = [](const std::string& from, const std::string& to) {
        std::string text = kFullFile;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The first two cases are wrong as a whole: JSON cut short, and a list at the top. The others
    // break one field each: wrong type, missing, a fraction for an integer, an unknown provider.
    // Paths join names with dots and give list positions from zero, as in
    // platform.terms[0].agreed.
    const std::vector<Case> cases = {
        {R"({"platform": {"accessToken": "TOPSECRET-TOKEN")", ""},
        {R"(["TOPSECRET-TOKEN"])", ""},
        {withPlatform(R"("accessToken": "TOPSECRET-TOKEN")", R"("accessToken": 12)"), "platform.accessToken"},
        {withPlatform(R"("loginError": 7,)", ""), "platform.loginError"},
        {withPlatform(R"("loginError": 7)", R"("loginError": 7.5)"), "platform.loginError"},
        {withPlatform(R"("lastProvider": "facebook")", R"("lastProvider": "apple")"), "platform.lastProvider"},
        {withPlatform(R"("agreed": false)", R"("agreed": "no")"), "platform.terms[0].agreed"},
        {withPlatform(R"("status": 301)", R"("status": "301")"), "platform.launching.status"},
        {R"({"ads": {"fill": true}})", "ads.earnReward"},
    };
    for (const Case& c : cases) {
        try {
            LocalServices::ReadSettings(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DataFormatError& e) {
            const std::string what = e.what();
            // Only the start of the token is searched for, so a message quoting part of it is
            // caught as well.
            EXPECT_EQ(what.find("TOPSECRET"), std::string::npos) << what;
            EXPECT_EQ(e.Path(), c.path) << what;
        }
    }
}

TEST(LocalServicesFileTest, TheSampleFileInstallsAndAMissingFileIsReported) {
    const std::string sample = std::string(PLUMVALE_SOURCE_DIR) + "/data/services/local_services.json";
    LocalServices::Settings s = LocalServices::ReadSettingsFile(sample);
    EXPECT_EQ(s.platform.launching.status, 200);
    EXPECT_FALSE(s.platform.userId.empty());
    // A file that can't be read raises the same exception type as a malformed one, so one handler
    // covers both.
    EXPECT_THROW(LocalServices::ReadSettingsFile(sample + ".missing"), DataFormatError);
}

}  // namespace
}  // namespace engine
