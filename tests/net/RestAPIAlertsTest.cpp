// The standard alerts: ErrorAlert by code and the retry count of RetryAlert.
#include <gtest/gtest.h>

#include "tests/net/RestAPIFixture.h"

namespace plumvale::test {
namespace {

using RestAPIAlertsTest = RestAPIFixture;

// Drives the client's two standard alerts with recorded dialogs: ErrorAlert, which reacts by
// result code, and RetryAlert, which can also offer to run an action again. Screen supplies that
// action, and its two counters show which of its methods ran. A test raises an alert, reads what
// landed in alerts->entries and answers it by index, which runs the callback the client stored.
// Two codes are special on both paths: 22 goes to the refresher without a dialog, and 24 gives a
// dialog whose confirmation quits.
struct Screen {
    int sends = 0;
    int other = 0;
    void Send() { ++sends; }
    void SendOther() { ++other; }
};

TEST_F(RestAPIAlertsTest, ErrorAlertByCode) {
    for (const char* logged : {"NotEnoughWealth", "TokenExpired", "999", "ConnDuplicated"}) {
        ExpectError(logged);
    }
    engine::LogCapture log;
    bool answered = false;
    Client().ErrorAlert(102, [&](bool) { answered = true; });
    Client().ErrorAlert(22, [&](bool) { answered = true; });
    Client().ErrorAlert(999);
    // Three calls but two dialogs: 22 went to the refresher, so index 0 is 102 and index 1 is 999.
    ASSERT_EQ(alerts->entries.size(), 2u);
    EXPECT_EQ(alerts->entries[0].code, 102);
    EXPECT_EQ(alerts->entries[1].code, 999);
    alerts->Answer(0, true);
    EXPECT_TRUE(answered);
    EXPECT_EQ(refresher->calls, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "NotEnoughWealth"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "TokenExpired"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "999"), 1u);

    // 24: the given callback is not used; confirming quits, declining does not.
    answered = false;
    Client().ErrorAlert(24, [&](bool) { answered = true; });
    ASSERT_EQ(alerts->entries.size(), 3u);
    EXPECT_EQ(alerts->entries[2].code, 24);
    // One entry can be answered twice because Answer leaves the stored callback in place.
    // Declining first shows that the quit comes from the confirmation, not from showing the
    // dialog.
    alerts->Answer(2, false);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    alerts->Answer(2, true);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_FALSE(answered);
}

TEST_F(RestAPIAlertsTest, ThreeRetriesOfOneActionThenTheReconnectPrompt) {
    Screen screen;
    auto send = RetryAction::Of(&screen, &Screen::Send);
    engine::LogCapture log;
    // Failures 1 to 3 each offer a retry, and confirming it runs send and raises RetryCount to 1,
    // 2 and 3. The fourth failure finds the count at 3 and gets the reconnect prompt, which
    // carries no callback.
    for (int failure = 1; failure <= 4; ++failure) {
        SCOPED_TRACE(failure);
        Client().RetryAlert(102, send);
        ASSERT_EQ(alerts->entries.size(), static_cast<std::size_t>(failure));
        if (failure <= 3) {
            EXPECT_EQ(alerts->entries.back().kind, "retry");
            EXPECT_EQ(alerts->entries.back().code, 102);
            alerts->Answer(failure - 1, true);
            EXPECT_EQ(screen.sends, failure);
            EXPECT_EQ(Client().RetryCount(), failure);
        } else {
            EXPECT_EQ(alerts->entries.back().kind, "reconnect");
        }
    }
    EXPECT_EQ(log.Records().size(), 0u);

    // Another action in between starts the count again, for it and then for the first one.
    Client().RetryAlert(102, RetryAction::Of(&screen, &Screen::SendOther));
    // Still 0 with the dialog on screen: the count rises when a retry is confirmed, not when it is
    // offered.
    EXPECT_EQ(Client().RetryCount(), 0);
    EXPECT_EQ(alerts->entries.back().kind, "retry");
    Client().RetryAlert(102, send);
    EXPECT_EQ(alerts->entries.back().kind, "retry");
    Screen another;
    Client().RetryAlert(102, RetryAction::Of(&another, &Screen::Send));
    EXPECT_EQ(Client().RetryCount(), 0);
}

TEST_F(RestAPIAlertsTest, ARetryAnsweredAfterTheClientIsGoneDoesNothing) {
    Screen screen;
    Client().RetryAlert(102, RetryAction::Of(&screen, &Screen::Send));
    ASSERT_EQ(alerts->entries.size(), 1u);
    engine::Destroy(Client().GetGameObject());
    // The frame step lets the destruction take effect first. The recorder still holds the
    // callback, which therefore outlives the client it belongs to.
    Step();
    alerts->Answer(0, true);
    EXPECT_EQ(screen.sends, 0);
}

TEST_F(RestAPIAlertsTest, RetryAlertOnExpiredOrDuplicatedConnection) {
    Screen screen;
    // Code 22 asks for a re-authorization and drops the action: no dialog appears and nothing is
    // sent again.
    Client().RetryAlert(22, RetryAction::Of(&screen, &Screen::Send));
    EXPECT_TRUE(alerts->entries.empty());
    EXPECT_EQ(refresher->calls, 1);
    EXPECT_EQ(screen.sends, 0);

    Client().RetryAlert(24, RetryAction::Of(&screen, &Screen::Send));
    ASSERT_EQ(alerts->entries.size(), 1u);
    EXPECT_EQ(alerts->entries[0].kind, "system");
    EXPECT_EQ(alerts->entries[0].code, 24);
    alerts->Answer(0, true);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_EQ(screen.sends, 0);
}

TEST_F(RestAPIAlertsTest, RetryAlertJoinsARunningReauthorizationSilently) {
    pt::PtStringResp renewed;
    renewed.set_value("renewed");
    // Holding the reply keeps the re-authorization running, so the second RetryAlert below meets
    // it in progress and must not call the refresher again.
    server.Script("/api/auth/", ScriptedReply::Held(renewed.SerializeAsString()));
    refresher->send = [] { Client().Req_Authorization("p", "t", [](const pt::PtStringResp&) {}); };
    Screen screen;
    {
        engine::LogCapture log;
        Client().RetryAlert(22, RetryAction::Of(&screen, &Screen::Send));
        Client().RetryAlert(22, RetryAction::Of(&screen, &Screen::Send));
        EXPECT_EQ(refresher->calls, 1);
        EXPECT_TRUE(log.Records().empty());
    }
    EXPECT_TRUE(alerts->entries.empty());
    EXPECT_EQ(screen.sends, 0);
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return server.HeldCount() == 1; }));
    server.Release("/api/auth/");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Client().HasServerToken());
}

TEST_F(RestAPIAlertsTest, HeadlessDefaultsLogAndAnswerNothing) {
    ExpectError("NotEnoughWealth");
    ExpectError("TokenExpired");
    // With the recorders gone, each hook call ends as a log line: the alert's term for 102, the
    // missing player state for 22, and the analytics event for Req_UserInfo.
    RestAPIHooks::Reset();
    engine::LogCapture log;
    Client().ErrorAlert(102);
    Client().ErrorAlert(22);
    Client().Req_UserInfo(5, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "SystemAlert/NotEnoughWealth"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no player state"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Analytics: ReqUserInfo Flag=5"), 1u);
    ASSERT_TRUE(Settle());
}

}  // namespace
}  // namespace plumvale::test
