// Rewarded videos, analytics, the unused push holder, the contact page, and the promise that no
// secret reaches the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/PlatformSdk.h"
#include "net/RestAPIRequest.h"
#include "startup/AdmobManager.h"
#include "startup/EmailSender.h"
#include "startup/FBAnalyticsManager.h"
#include "startup/PushManager.h"
#include "startup/ToastRaderidiManager.h"
#include "tests/startup/StartupFixture.h"

namespace plumvale::test {
namespace {

using PlatformServicesTest = StartupTest;

// Drives the rewarded-ad, analytics, push and contact wrappers against the local services that
// StartupTest installs. A test sets up the scripted answers with Configure(), calls a wrapper, and
// runs frames with Step(), since the answers arrive on later frames. Results are then read from
// what the services recorded, from the recorded dialogs and from the engine log. The last test
// runs the wrappers together and searches the whole log for the two secrets.
AdmobManager& Ads() { return AdmobManager::Instance(); }

// The recorder keeps titles and confirm labels in lists beside the entries, so the caller has to
// pass the values found at the same index as the entry.
void ExpectNotLoadedDialog(const RecordingAlerts::Entry& entry, const std::string& title, const std::string& confirm) {
    EXPECT_EQ(entry.kind, "confirm");
    EXPECT_EQ(entry.msgTerm, "MessageBox/Desc_NotLoadRewardAds");
    EXPECT_EQ(title, "MessageBox/Title_NotLoadRewardAds");
    EXPECT_EQ(confirm, "") << "the dialog's default labels";
    EXPECT_FALSE(entry.onresult) << "no callback";
}

TEST_F(PlatformServicesTest, ShowingWithNoAdLoadedTwiceGivesTwoDialogsAndTwoLoads) {
    Ads().adRewardUnitId = "unit-rewarded";
    int called = 0;
    Ads().ShowReward([&](bool) { ++called; });
    // Copied before the second call replaces the member, so the two ads can be compared below.
    auto first = Ads().rewardedAd;
    Ads().ShowReward([&](bool) { ++called; });
    ASSERT_EQ(alerts->entries.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        ExpectNotLoadedDialog(alerts->entries[i], alerts->titles[i], alerts->confirms[i]);
    // No frame has run yet, so both loads were started inside ShowReward itself.
    EXPECT_EQ(services.ads->Recorded().loads, 2);
    EXPECT_EQ(services.ads->Recorded().createdUnits, (std::vector<std::string>{"unit-rewarded", "unit-rewarded"}));
    EXPECT_NE(Ads().rewardedAd, first) << "the second load replaces the first ad";
    // The frames let the pending load finish. Even then the two refused calls must not be answered
    // late, so the counter stays at 0.
    Step(3);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(Ads().rewardedAd->IsLoaded());
}

TEST_F(PlatformServicesTest, EarnedThenClosedCallsBackTrueOnceAndLoadsTheNextAd) {
    Ads().adRewardUnitId = "unit-rewarded";
    Ads().Initialize();
    EXPECT_EQ(Ads().rewardedAd, nullptr) << "the first ad waits for the SDK's initialisation";
    // This frame ends the initialisation and creates the ad; the ad itself becomes loaded on the
    // next one.
    Step();
    ASSERT_NE(Ads().rewardedAd, nullptr);
    // Still loading counts as not loaded.
    Ads().ShowReward(nullptr);
    EXPECT_EQ(alerts->entries.size(), 1u);
    Step();
    ASSERT_TRUE(Ads().rewardedAd->IsLoaded());

    std::vector<bool> results;
    Ads().ShowReward([&](bool r) { results.push_back(r); });
    // Still the one dialog from the refused call above: showing a loaded ad adds none.
    EXPECT_EQ(alerts->entries.size(), 1u);
    // A baseline rather than a fixed number, because a refused show also starts a load, as the
    // test above counts.
    const int loadsBefore = services.ads->Recorded().loads;
    Step();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(services.ads->Recorded().loads, loadsBefore) << "closed one frame after the reward";
    // The reward came on the previous frame and the close comes on this one, which starts the next
    // load.
    Step();
    EXPECT_EQ(services.ads->Recorded().loads, loadsBefore + 1);
    Step(3);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(Ads().rewardedAd->IsLoaded());
    EXPECT_TRUE(Logs().Contains("Rewarded ad closed"));

    // Closed before the reward: no callback at all, and the next ad loads.
    services.ads->Configure().earnReward = false;
    Ads().ShowReward([&](bool r) { results.push_back(r); });
    Step(3);
    EXPECT_EQ(results, std::vector<bool>{true});
    // One load for the rewarded ad and one for this unrewarded one: closing starts the next load
    // whether or not a reward was earned.
    EXPECT_EQ(services.ads->Recorded().loads, loadsBefore + 2);
}

TEST_F(PlatformServicesTest, AnalyticsInitialisationAndTheClientsEvents) {
    FBAnalyticsManager::Instance().Initialize();
    Step();
    // The event enters through the hook and is read back at the analytics service, so this also
    // checks that the two are connected.
    RestAPIHooks::AnalyticsLog().SendLog("ReqUserInfo", {{"Flag", std::int64_t{511}}});
    ASSERT_EQ(services.analytics->Events().size(), 1u);
    EXPECT_EQ(services.analytics->Events()[0].name, "ReqUserInfo");
    // std::get throws unless the parameter still holds a 64-bit integer, so the type is checked
    // along with the value.
    EXPECT_EQ(std::get<std::int64_t>(services.analytics->Events()[0].parameters.at(0).value), 511);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u);
}

TEST_F(PlatformServicesTest, UnavailableAnalyticsDependenciesLogOneErrorAndEventsStillGo) {
    ExpectError("Could not resolve all analytics dependencies: Unavailable");
    services.analytics->Configure().dependenciesAvailable = false;
    FBAnalyticsManager::Instance().Initialize();
    // More frames than the answer needs, so an error logged again on a later frame would raise the
    // count above 1.
    Step(3);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 1u);
    FBAnalyticsManager::Instance().SendLog("ReqUserInfo", {{"Flag", std::int64_t{8}}});
    EXPECT_EQ(services.analytics->Events().size(), 1u);
}

TEST_F(PlatformServicesTest, ThePushHolderQueriesAndRegisters) {
    auto& holder = engine::GameObject::Create("Push").AddComponent<PushManager>();
    // The values are push, advertising and night advertising, in that order, as the three checks
    // after Init show.
    Sdk().Configure().push = {true, true, false};
    holder.Init();
    Step();
    EXPECT_TRUE(holder.pushEnabled);
    EXPECT_TRUE(holder.adAgreement);
    EXPECT_FALSE(holder.adAgreementNight);

    // Each flag is the reverse of the queried one, so the recorded registration cannot be mistaken
    // for the earlier answer.
    holder.RegisterPush(false, false, true);
    Step();
    EXPECT_TRUE(Logs().Contains("RegisterPush succeeded."));
    EXPECT_EQ(Sdk().Recorded().pushRegistrations.back(), (engine::PushAgreement{false, false, true}));
    Sdk().Configure().pushRegisterError = 6;
    holder.RegisterPush(true, true, true);
    Step();
    EXPECT_TRUE(Logs().Contains("RegisterPush failed. error is "));
    EXPECT_TRUE(holder.pushEnabled) << "registering does not touch the fields";

    ExpectError("QueryTokenInfo failed. ");
    Sdk().Configure().pushQueryError = 6;
    // The failed query must leave the field at the true read by the first Init.
    holder.Init();
    Step();
    EXPECT_TRUE(holder.pushEnabled);
}

TEST_F(PlatformServicesTest, TheContactPageAndEscapeURL) {
    Sdk().Configure().contactUrl = "https://help.example/";
    engine::GameObject::Create("Contact").AddComponent<EmailSender>().OpenEmail();
    EXPECT_EQ(Sdk().Recorded().contactPages, (std::vector<std::string>{"https://help.example/"}));
    Step();

    // Spaces become %20 and not a plus sign, so a literal plus in the text (%2B) stays
    // distinguishable from a space.
    EXPECT_EQ(EmailSender::EscapeURL("Plumvale help request"), "Plumvale%20help%20request");
    EXPECT_EQ(EmailSender::EscapeURL("a+b c"), "a%2Bb%20c") << "a literal plus stays escaped as itself";
    // Escaping = and & keeps the text one single value when it is placed in a query string.
    EXPECT_EQ(EmailSender::EscapeURL("subject=Hi&x"), "subject%3DHi%26x");
}

TEST_F(PlatformServicesTest, NoSecretReachesALogLine) {
    // Every path through the wrappers that writes to the log, with the token and the logger key
    // in play: initialisation (both outcomes), logins of every outcome, push, terms, analytics.
    ToastRaderidiManager& platform = *ToastRaderidiManager::Instance();
    platform.Configure({"app-id", "1.0", kLoggerAppKey, "https://store.example/"});
    platform.Initialize(nullptr);
    Step();
    // Without a stored provider the next call would answer false and never log in, leaving the
    // silent login out of the check.
    Sdk().Account().SetLastProvider("guest");
    platform.Login_LastLoggedInProvider(nullptr);
    // 0 succeeds, 7 is the ban that gets no callback, and 5 is a failure answered with false.
    for (int error : {0, 7, 5}) {
        Sdk().Configure().loginError = error;
        platform.Login("guest", nullptr);
    }
    platform.SetPushSetting(true, true, true);
    platform.CheckTermsData();
    Sdk().Configure().termsQueryError = 3;
    platform.CheckTermsData();
    Sdk().Configure().initializeError = 4;
    platform.Initialize(nullptr);
    FBAnalyticsManager::Instance().Initialize();
    Step(3);
    RestAPIHooks::AnalyticsLog().SendLog("ReqUserInfo", {{"Flag", std::int64_t{511}}});
    RestAPIRequest::Instance()->SetServerUrl("https://game.example/");

    // These two checks keep the search meaningful: with no token held or no lines logged, the loop
    // would pass without proving anything.
    ASSERT_EQ(engine::PlatformSdk::Account().AccessToken(), kAccessToken);
    ASSERT_FALSE(Logs().Records().empty());
    for (const auto& record : Logs().Records()) {
        EXPECT_EQ(record.message.find(kAccessToken), std::string::npos) << record.message;
        EXPECT_EQ(record.message.find(kLoggerAppKey), std::string::npos) << record.message;
    }
}

}  // namespace
}  // namespace plumvale::test
