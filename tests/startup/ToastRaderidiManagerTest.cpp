// The platform SDK wrapper: the launching-status table, logins, the kick-out watcher, terms and
// push consent.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/services/PlatformSdk.h"
#include "net/RestAPIRequest.h"
#include "startup/ToastRaderidiManager.h"
#include "tests/startup/StartupFixture.h"
#include "ui/PushConsentHooks.h"

namespace plumvale::test {
namespace {

// Checks how the platform wrapper turns the SDK's status and error numbers into callbacks, dialogs
// and stored flags. A test scripts the SDK through Sdk().Configure(), calls the wrapper and lets
// Step() deliver the answer; a scripted value stays in force until it is changed. Requests are
// read back from Recorded(), and dialogs from the recorded alerts, where Answer() plays the
// player's choice. A login without a stored provider is the exception that is answered without a
// frame.
ToastRaderidiManager& Platform() { return *ToastRaderidiManager::Instance(); }

// Read from the request singleton, which is where the wrapper puts the address from the launching
// answer.
std::string ServerUrl() { return RestAPIRequest::Instance()->ServerUrl(); }

// One row of the launching table: the status the SDK reports, the value the callback must receive,
// and the dialog with the effect of confirming it.
struct LaunchingCase {
    int status;
    bool goesOn;
    const char* msgTerm;  // nullptr: no dialog
    // False on a row with a dialog means that confirming opens the store page instead. Rows
    // without a dialog return before this is read.
    bool answerQuits;
};

// As a parameterised fixture it is set up afresh for each row, so dialogs, opened pages and the
// recorded state of one status do not reach the next.
class LaunchingStatusTest : public StartupTest, public ::testing::WithParamInterface<LaunchingCase> {};

TEST_P(LaunchingStatusTest, JudgesTheStatusAfterSettingTheServerAddress) {
    const LaunchingCase& c = GetParam();
    const std::string address = "https://game.example/" + std::to_string(c.status) + "/";
    Sdk().Configure().launching = {c.status, address};
    Platform().Configure({"app-id", "1.2.3", kLoggerAppKey, "https://store.example/plumvale"});

    std::optional<bool> result;
    // A count no row can produce, so the later 0 must have been written by the callback.
    std::size_t dialogsAtCallback = 99;
    std::string urlAtCallback;
    // The dialog count and the address are sampled inside the callback, because the order of the
    // steps can no longer be seen once the frame is over.
    Platform().Initialize([&](bool r) {
        result = r;
        dialogsAtCallback = alerts->entries.size();
        urlAtCallback = ServerUrl();
    });
    EXPECT_FALSE(result.has_value()) << "the SDK answers on a later frame";
    Step();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.goesOn);
    EXPECT_EQ(dialogsAtCallback, 0u) << "the callback runs before the dialog is queued";
    EXPECT_EQ(urlAtCallback, address);
    // The address is set for refused statuses too: a 500 still changes the server address although
    // the callback gets false.
    EXPECT_EQ(ServerUrl(), address);
    EXPECT_EQ(Platform().curState, c.status);

    if (c.msgTerm == nullptr) {
        EXPECT_TRUE(alerts->entries.empty());
        return;
    }
    ASSERT_EQ(alerts->entries.size(), 1u);
    EXPECT_EQ(alerts->entries[0].msgTerm, c.msgTerm);
    // The dialog text is given the status number as its argument, so status 204 passes "204".
    EXPECT_EQ(alerts->entries[0].argument, std::to_string(c.status));
    EXPECT_EQ(alerts->titles[0], "SystemAlert/Title");
    EXPECT_EQ(alerts->confirms[0], "Ui_Lobby/Confirm");
    // Confirming either quits or opens the store page, never both; the checks below cover the two
    // sides.
    alerts->Answer(0, true);
    EXPECT_EQ(engine::Application::IsQuitRequested(), c.answerQuits);
    if (!c.answerQuits) {
        EXPECT_EQ(services.device->OpenedUrls(), (std::vector<std::string>{"https://store.example/plumvale"}));
    } else {
        EXPECT_TRUE(services.device->OpenedUrls().empty());
    }
}

// The statuses 0 and 500 expect the same dialog as 302. The last argument names the tests, such as
// Status204, and names must be unique, so a status can appear in one row only.
INSTANTIATE_TEST_SUITE_P(Table, LaunchingStatusTest,
                         ::testing::Values(LaunchingCase{200, true, nullptr, false},
                                           LaunchingCase{202, true, nullptr, false},
                                           LaunchingCase{203, true, nullptr, false},
                                           LaunchingCase{201, false, "SystemAlert/Toast_AppUpdate", false},
                                           LaunchingCase{300, false, "SystemAlert/Toast_AppUpdate", false},
                                           LaunchingCase{204, false, "SystemAlert/Toast_AppReady", true},
                                           LaunchingCase{301, false, "SystemAlert/Toast_BlockUser", true},
                                           LaunchingCase{302, false, "SystemAlert/Toast_InspectingSystem", true},
                                           LaunchingCase{0, false, "SystemAlert/Toast_InspectingSystem", true},
                                           LaunchingCase{500, false, "SystemAlert/Toast_InspectingSystem", true}),
                         [](const auto& info) { return "Status" + std::to_string(info.param.status); });

using ToastRaderidiManagerTest = StartupTest;

TEST_F(ToastRaderidiManagerTest, InitialisationHandsTheSdkItsConfigurationAndStartsTheLogger) {
    Platform().Configure({"app-id", "1.2.3", kLoggerAppKey, "https://store.example/"});
    Platform().Initialize(nullptr);
    // Recorded during the call itself, before any frame runs; only the answer waits for Step().
    ASSERT_EQ(Sdk().Recorded().initializations.size(), 1u);
    const engine::SdkConfiguration& sent = Sdk().Recorded().initializations[0];
    EXPECT_EQ(sent.appId, "app-id");
    EXPECT_EQ(sent.appVersion, "1.2.3");
    // The store code is not among the values passed to Configure(), so the wrapper supplies it
    // itself.
    EXPECT_EQ(sent.storeCode, "GG");
    // Of the SDK's own popups only the launching one is on. Bans and kick-outs get dialogs from
    // the wrapper, as later tests show, so turning those popups on could tell the player twice.
    EXPECT_TRUE(sent.launchingStatusPopup);
    EXPECT_FALSE(sent.generalPopup);
    EXPECT_FALSE(sent.banPopup);
    EXPECT_FALSE(sent.kickoutPopup);
    EXPECT_TRUE(Sdk().Recorded().loggerInitialized);
    Step();
}

TEST_F(ToastRaderidiManagerTest, AFailedInitialisationAnswersFalseWithoutADialog) {
    Sdk().Configure().initializeError = 12;
    std::optional<bool> result;
    Platform().Initialize([&](bool r) { result = r; });
    Step();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_TRUE(alerts->entries.empty());
    // The fixture scripts a launching status of 200 and an address, so 0 here and the empty
    // address below show that a failed answer's launching data is not used.
    EXPECT_EQ(Platform().curState, 0);
    EXPECT_EQ(ServerUrl(), "");

    // Without a successful initialisation nobody watches for kick-outs.
    Sdk().RaiseServerEvent({"serverPushAppKickout"});
    Step();
    EXPECT_TRUE(alerts->entries.empty());
}

TEST_F(ToastRaderidiManagerTest, EveryKickOutEventQueuesItsQuittingDialogAndOtherEventsNone) {
    Platform().Initialize(nullptr);
    Step();
    Sdk().RaiseServerEvent({"serverPushAppKickout"});
    Sdk().RaiseServerEvent({"serverPushTransferKickout"});
    Sdk().RaiseServerEvent({"serverPushMaintenance"});
    // An event may come without a type or with an empty one; both must be passed over without a
    // dialog.
    Sdk().RaiseServerEvent({std::nullopt});
    Sdk().RaiseServerEvent({""});
    Step();
    // Five events were raised before the frame, and the two kick-outs among them each queue a
    // dialog of their own.
    ASSERT_EQ(alerts->entries.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(alerts->entries[i].msgTerm, "SystemAlert/Toast_Kickout");
        EXPECT_FALSE(alerts->entries[i].argument.has_value()) << "the kick-out text is not formatted";
        EXPECT_EQ(alerts->titles[i], "SystemAlert/Title");
        EXPECT_EQ(alerts->confirms[i], "Ui_Lobby/Confirm");
    }
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    // The second dialog is answered while the first is still open, which shows that either one can
    // quit by itself.
    alerts->Answer(1, true);
    EXPECT_TRUE(engine::Application::IsQuitRequested());

    // A second initialisation does not register the watcher again: one event, one dialog.
    Platform().Initialize(nullptr);
    Step();
    Sdk().RaiseServerEvent({"serverPushAppKickout"});
    Step();
    // The two earlier dialogs plus one. A watcher registered twice would have made it four.
    EXPECT_EQ(alerts->entries.size(), 3u);
}

TEST_F(ToastRaderidiManagerTest, AFirstRunHasNoLastProviderAndDoesNotLogIn) {
    std::optional<bool> result;
    // No Step() follows before the check: with nothing to ask the SDK, the callback runs inside
    // the call.
    Platform().Login_LastLoggedInProvider([&](bool r) { result = r; });
    ASSERT_TRUE(result.has_value()) << "answered at once";
    EXPECT_FALSE(*result);
    EXPECT_TRUE(Sdk().Recorded().logins.empty());
    // The callback is optional on this path too, and the frame after it would reveal a login that
    // was started late.
    Platform().Login_LastLoggedInProvider(nullptr);
    Step();
    EXPECT_TRUE(Sdk().Recorded().logins.empty());
    EXPECT_TRUE(alerts->entries.empty());
}

TEST_F(ToastRaderidiManagerTest, SilentLoginWithTheLastProvider) {
    // The stored name decides which provider the silent login uses, as the recorded request shows
    // below.
    Sdk().Account().SetLastProvider("facebook");
    std::optional<bool> result;
    Platform().Login_LastLoggedInProvider([&](bool r) { result = r; });
    EXPECT_FALSE(result.has_value());
    Step();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    ASSERT_EQ(Sdk().Recorded().logins.size(), 1u);
    EXPECT_EQ(Sdk().Recorded().logins[0].provider, "facebook");
    // This flag is what separates the automatic login from Login(), whose requests are recorded
    // with silent set to false.
    EXPECT_TRUE(Sdk().Recorded().logins[0].silent);
    EXPECT_EQ(engine::PlatformSdk::Account().UserId(), "player-1");
    EXPECT_EQ(engine::PlatformSdk::Account().AccessToken(), kAccessToken);
    EXPECT_TRUE(alerts->entries.empty());
}

TEST_F(ToastRaderidiManagerTest, LoginOutcomes) {
    struct Case {
        int error;
        // Three outcomes are told apart: called with true, called with false, and not called at
        // all, which is the ban with error 7.
        std::optional<bool> callback;  // none: never called
        const char* msgTerm;           // nullptr: no dialog
        bool answerQuits;
    };
    // The ban is last: its answer's quit request stays for the rest of the test.
    const Case cases[] = {
        {0, true, nullptr, false},
        {5, false, "SystemAlert/Toast_BlockUser", false},
        {3302, false, "SystemAlert/Toast_BlockUser", false},
        {7, std::nullopt, "SystemAlert/Toast_BlockUser", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Only the entries are cleared. The confirm labels keep growing from case to case, which
        // is why the newest one is read with back() below and not by index.
        alerts->entries.clear();
        Sdk().Configure().loginError = c.error;
        int calls = 0;
        std::optional<bool> result;
        Platform().Login("google", [&](bool r) {
            ++calls;
            result = r;
        });
        // Further frames after the answer give a second, unwanted callback the chance to be
        // counted.
        Step(3);
        // The optional is tested for holding a value, not for the value itself: error 5 holds
        // false and so expects one call, while error 7 holds nothing and expects none.
        EXPECT_EQ(calls, c.callback ? 1 : 0);
        EXPECT_EQ(result, c.callback);
        EXPECT_FALSE(Sdk().Recorded().logins.back().silent);
        if (c.msgTerm == nullptr) {
            EXPECT_TRUE(alerts->entries.empty());
            continue;
        }
        ASSERT_EQ(alerts->entries.size(), 1u);
        EXPECT_EQ(alerts->entries[0].msgTerm, c.msgTerm);
        EXPECT_EQ(alerts->entries[0].argument, std::to_string(c.error));
        EXPECT_EQ(alerts->confirms.back(), "Ui_Lobby/Confirm");
        alerts->Answer(0, true);
        // For errors 5 and 3302 the confirmed dialog leaves the application running; after the ban
        // it asks to quit.
        EXPECT_EQ(engine::Application::IsQuitRequested(), c.answerQuits);
    }
}

TEST_F(ToastRaderidiManagerTest, TermsViewAndTermsLog) {
    std::vector<bool> answers;
    Platform().OpenTermsView([&](bool r) { answers.push_back(r); });
    Sdk().Configure().termsViewError = 1;
    Platform().OpenTermsView([&](bool r) { answers.push_back(r); });
    Step();
    // Both views are answered in the same frame, in call order, and the error set between the
    // calls affects the second only.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    // The values are the sequence number, the name, and the required, push and agreed flags, in
    // the order of the expected lines below.
    Sdk().Configure().terms = {{11, "Service", true, false, true}};
    Platform().CheckTermsData();
    Step();
    const std::string rule(54, '-');
    std::vector<std::string> lines;
    for (const auto& record : Logs().Records()) lines.push_back(record.message);
    const std::vector<std::string> expected = {rule,
                                               "content.termsContentSeq  : 11",
                                               "content.name  : Service",
                                               "content.required  : True",
                                               "content.agreePush  : False",
                                               "content.agreed  : True",
                                               rule};
    // Must be fatal: with fewer lines than expected, the iterator arithmetic below would step
    // before the start of the vector.
    ASSERT_GE(lines.size(), expected.size());
    // Only the tail of the log is compared, so lines logged earlier in the test do not matter.
    EXPECT_EQ(std::vector<std::string>(lines.end() - expected.size(), lines.end()), expected);

    Sdk().Configure().termsQueryError = 4;
    Platform().CheckTermsData();
    Step();
    // A search from the end limited to position 0 can match only at the start, so this tests the
    // beginning of the line and leaves the error text after it open.
    EXPECT_EQ(Logs().Records().back().message.rfind("QuetyTerms Error : ", 0), 0u) << Logs().Records().back().message;
}

TEST_F(ToastRaderidiManagerTest, PushConsentIsReadFromAndWrittenToThePlatform) {
    Sdk().Configure().push = {true, false, true};
    Platform().CheckPushSetting();
    EXPECT_FALSE(Platform().push) << "false until the platform answered";
    Step();
    EXPECT_TRUE(Platform().push);
    EXPECT_FALSE(Platform().adpush);
    EXPECT_TRUE(Platform().adnightpush);

    // A failed query changes nothing and says nothing.
    Sdk().Configure().pushQueryError = 2;
    Sdk().Configure().push = {};
    // Counted before the failing query, so the comparison after it proves that nothing was logged.
    const std::size_t lines = Logs().Records().size();
    Platform().CheckPushSetting();
    Step();
    EXPECT_TRUE(Platform().push);
    EXPECT_EQ(Logs().Records().size(), lines);

    // Setting writes the flags at once and never undoes them on a failed registration.
    Platform().SetPushSetting(false, true, false);
    // Checked before any frame runs: the wrapper's flags change in the call, ahead of the
    // platform's answer.
    EXPECT_FALSE(Platform().push);
    EXPECT_TRUE(Platform().adpush);
    Step();
    EXPECT_TRUE(Logs().Contains("Success Push Register"));
    Sdk().Configure().pushRegisterError = 8;
    Platform().SetPushSetting(true, true, true);
    Step();
    EXPECT_TRUE(Logs().Contains("Failed Push Register"));
    EXPECT_TRUE(Platform().push && Platform().adpush && Platform().adnightpush);
    // The failed registration is recorded as well, since the request was sent before its error
    // came back.
    ASSERT_EQ(Sdk().Recorded().pushRegistrations.size(), 2u);
    EXPECT_EQ(Sdk().Recorded().pushRegistrations[0], (engine::PushAgreement{false, true, false}));
}

TEST_F(ToastRaderidiManagerTest, ServesTheOptionsMenusPushConsentsWhileItLives) {
    Sdk().Configure().push = {true, true, false};
    // The wrapper is fetched before the hook is read, because without a living wrapper the hook
    // returns the headless default.
    ToastRaderidiManager& wrapper = Platform();
    IPushConsent& consent = PushConsentHooks::Get();
    consent.CheckPushSetting();
    Step();
    EXPECT_TRUE(consent.Consents().push && consent.Consents().adpush && !consent.Consents().adnightpush);
    consent.SetPushSetting(false, false, false);
    // Written through the interface and read from the wrapper, which shows that both share the
    // same flags.
    EXPECT_FALSE(wrapper.push || wrapper.adpush);
    Step();
    ASSERT_EQ(Sdk().Recorded().pushRegistrations.size(), 1u);
    EXPECT_EQ(Sdk().Recorded().pushRegistrations[0], (engine::PushAgreement{false, false, false}));

    // Gone: the headless default stands in again.
    engine::Destroy(wrapper.GetGameObject());
    Step();
    // Only the addresses are compared. The object behind the old reference has been destroyed, so
    // it must not be called any more.
    EXPECT_NE(&PushConsentHooks::Get(), &consent);
    PushConsentHooks::Get().SetPushSetting(true, true, true);
    Step();
    // Still the single registration from before: the default accepts the call but sends nothing to
    // the SDK.
    EXPECT_EQ(Sdk().Recorded().pushRegistrations.size(), 1u);
}

}  // namespace
}  // namespace plumvale::test
