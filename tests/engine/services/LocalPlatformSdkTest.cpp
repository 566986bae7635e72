// The local platform SDK: answers on a later frame from the settings of the call, the account
// it signs in and out, server events and the record of calls.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/core/Time.h"
#include "engine/services/LocalServices.h"
#include "engine/services/PlatformSdk.h"
#include "engine/services/Services.h"
#include "tests/support/fixture/EngineTest.h"

namespace engine {
namespace {

// Drives the local platform SDK through the same Services interface that a game uses, and steers
// it through the concrete object. A test sets the results it wants, makes calls, and advances a
// frame with Step, since answers are queued and not given inside the call. It then checks the
// answers, the signed-in account and the record of calls. Settings count from the moment of the
// call, so they must be changed before the call they are meant for.
class LocalPlatformSdkTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LocalServices::Settings settings;
        settings.platform.launching = {202, "https://game.example/"};
        settings.platform.userId = "u-1";
        settings.platform.accessToken = "token-1";
        services = LocalServices::Install(settings);
    }

    // The same object that Services::Platform() reaches, but with its concrete type, which adds
    // the settings, the record and the writable account.
    LocalPlatformSdk& Sdk() { return *services.platform; }

    LocalServices services;
};

TEST_F(LocalPlatformSdkTest, AnswersOnTheNextFrameWithTheSettingsOfTheCall) {
    std::optional<SdkResult> first, second;
    Services::Platform().Initialize({}, [&](const SdkResult& r) { first = r; });
    // Changed between two calls that are both still waiting: the first must succeed and the second
    // fail with 5, so the result is fixed when the call is made.
    Sdk().Configure().initializeError = 5;
    Services::Platform().Initialize({}, [&](const SdkResult& r) { second = r; });
    EXPECT_FALSE(first.has_value());
    EXPECT_EQ(Services::Platform().GetLaunchingInfo().status, 0) << "nothing is known before the answer";

    Step();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->IsSuccess());
    EXPECT_EQ(second->code, 5);
    EXPECT_FALSE(second->message.empty());
    EXPECT_EQ(Services::Platform().GetLaunchingInfo().status, 202);
    EXPECT_EQ(Services::Platform().GetLaunchingInfo().serverAddress, "https://game.example/");
    // The failed call is recorded as well.
    EXPECT_EQ(Sdk().Recorded().initializations.size(), 2u);
}

TEST_F(LocalPlatformSdkTest, AnAnswerGivenInsideAFrameWaitsForTheNextOne) {
    // An answer that starts another call (as a wrapper does) hears that one a frame later.
    int answered = 0;
    Services::Platform().ShowTermsView([&](const SdkResult&) {
        ++answered;
        // Called while an answer is being delivered. If it were answered in the same frame, the
        // count after the first Step would be 2.
        Services::Platform().ShowTermsView([&](const SdkResult&) { ++answered; });
    });
    Step();
    EXPECT_EQ(answered, 1);
    Step();
    EXPECT_EQ(answered, 2);

    // A frozen world clock does not hold the answers back.
    Services::Platform().ShowTermsView([&](const SdkResult&) { ++answered; });
    // Set while the answer is pending. It still arrives with the next Step, so the wait doesn't
    // depend on scaled time.
    Time::SetTimeScale(0.0f);
    Step();
    EXPECT_EQ(answered, 3);
}

TEST_F(LocalPlatformSdkTest, LoginSignsTheAccountInAndLogoutOrWithdrawalSignsItOut) {
    Sdk().Account().SetLastProvider("guest");
    EXPECT_EQ(PlatformSdk::Account().LastProvider(), "guest") << "the game reads the SDK's account";
    EXPECT_EQ(PlatformSdk::Account().UserId(), "");

    std::vector<int> codes;
    auto record = [&](const SdkResult& r) { codes.push_back(r.code); };
    // This is the 7 that comes first in the list of codes below.
    Sdk().Configure().loginError = IPlatformSdk::kBannedAccount;
    Services::Platform().Login("guest", true, record);
    Step();
    EXPECT_EQ(PlatformSdk::Account().UserId(), "") << "a refused login changes nothing";

    Sdk().Configure().loginError = 0;
    Services::Platform().Login("apple", false, record);
    // Two logins wait for the same frame and are answered in the order of the calls: "apple" is
    // refused as unknown, then "google" signs in.
    Services::Platform().Login("google", false, record);
    EXPECT_EQ(PlatformSdk::Account().UserId(), "");
    Step();
    EXPECT_EQ(codes, (std::vector<int>{7, LocalPlatformSdk::kUnknownProvider, 0}));
    EXPECT_EQ(PlatformSdk::Account().UserId(), "u-1");
    EXPECT_EQ(PlatformSdk::Account().AccessToken(), "token-1");
    EXPECT_EQ(PlatformSdk::Account().LastProvider(), "google");
    // Logging in also maps the provider used; the refused ones leave no trace here.
    EXPECT_EQ(PlatformSdk::Account().MappedProviders(), (std::vector<std::string>{"google"}));
    // All three attempts are recorded, including the two that were refused.
    ASSERT_EQ(Sdk().Recorded().logins.size(), 3u);
    EXPECT_TRUE(Sdk().Recorded().logins[0].silent);
    EXPECT_FALSE(Sdk().Recorded().logins[2].silent);

    Services::Platform().AddMapping("facebook", record);
    // The same provider twice must leave one entry in the list.
    Services::Platform().AddMapping("facebook", record);
    // Applies to the "guest" mapping alone, because the two calls before it have already taken
    // their settings.
    Sdk().Configure().mappingError = IPlatformSdk::kAlreadyMapped;
    Services::Platform().AddMapping("guest", record);
    Step();
    EXPECT_EQ(PlatformSdk::Account().MappedProviders(), (std::vector<std::string>{"google", "facebook"}));
    // The value of kAlreadyMapped, from the last of the three answers.
    EXPECT_EQ(codes.back(), 3302);

    Sdk().Configure().logoutError = 4;
    Services::Platform().Logout(record);
    Step();
    EXPECT_EQ(PlatformSdk::Account().UserId(), "u-1") << "a failed logout keeps the login";
    Sdk().Configure().logoutError = 0;
    Services::Platform().Logout(record);
    Step();
    EXPECT_EQ(PlatformSdk::Account().UserId(), "");
    EXPECT_EQ(PlatformSdk::Account().AccessToken(), "");
    EXPECT_EQ(PlatformSdk::Account().LastProvider(), "");

    // Withdrawal needs an account to remove, so the test signs in again after the logout.
    Services::Platform().Login("guest", false, record);
    Step();
    Services::Platform().Withdraw(record);
    Step();
    EXPECT_EQ(PlatformSdk::Account().UserId(), "");
    EXPECT_EQ(Sdk().Recorded().withdrawals, 1);
}

TEST_F(LocalPlatformSdkTest, PushAgreementIsStoredByASuccessfulRegistrationOnly) {
    std::vector<PushAgreement> read;
    auto query = [&] {
        Services::Platform().QueryPush([&](const SdkResult& r, const PushAgreement& a) {
            EXPECT_TRUE(r.IsSuccess());
            read.push_back(a);
        });
    };
    // The agreement that has to survive the failed registration below. A null callback is
    // accepted.
    Services::Platform().RegisterPush({true, true, false}, nullptr);
    Step();
    Sdk().Configure().pushRegisterError = 9;
    std::optional<SdkResult> failed;
    Services::Platform().RegisterPush({false, false, false}, [&](const SdkResult& r) { failed = r; });
    Step();
    query();
    Step();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->code, 9);
    ASSERT_EQ(read.size(), 1u);
    // Still the first agreement: the refused one, all false, was not stored.
    EXPECT_EQ(read[0], (PushAgreement{true, true, false}));
    // The record counts attempts, so the refused registration is in it.
    EXPECT_EQ(Sdk().Recorded().pushRegistrations.size(), 2u);

    Sdk().Configure().pushQueryError = 3;
    std::optional<SdkResult> queryResult;
    Services::Platform().QueryPush([&](const SdkResult& r, const PushAgreement&) { queryResult = r; });
    Step();
    ASSERT_TRUE(queryResult);
    EXPECT_EQ(queryResult->code, 3);
}

TEST_F(LocalPlatformSdkTest, ServerEventsReachEveryHandlerOnTheNextFrame) {
    std::vector<std::string> heard;
    Services::Platform().AddServerEventHandler(
        [&](const ServerEvent& e) { heard.push_back("a:" + e.category.value_or("<none>")); });
    Services::Platform().AddServerEventHandler(
        [&](const ServerEvent& e) { heard.push_back("b:" + e.category.value_or("<none>")); });
    Sdk().RaiseServerEvent({"serverPushAppKickout"});
    Sdk().RaiseServerEvent({std::nullopt});
    EXPECT_TRUE(heard.empty());
    Step();
    // Events come in the order they were raised, and each goes through the handlers in the order
    // they were added.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"a:serverPushAppKickout", "b:serverPushAppKickout", "a:<none>", "b:<none>"}));
}

TEST_F(LocalPlatformSdkTest, TermsWebViewAndContactPage) {
    Sdk().Configure().terms = {{1, "Service", true, false, true}};
    Sdk().Configure().contactUrl = "https://help.example/";
    std::vector<TermsContent> terms;
    Services::Platform().QueryTerms([&](const SdkResult&, const std::vector<TermsContent>& t) { terms = t; });
    Services::Platform().OpenWebView("https://notice.example/a");
    bool contactClosed = false;
    Services::Platform().OpenContact([&](const SdkResult& r) { contactClosed = r.IsSuccess(); });
    Step();
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0].name, "Service");
    EXPECT_TRUE(contactClosed);
    EXPECT_EQ(Sdk().Recorded().webViewUrls, (std::vector<std::string>{"https://notice.example/a"}));
    // OpenContact takes no address; the page comes from the contactUrl setting.
    EXPECT_EQ(Sdk().Recorded().contactPages, (std::vector<std::string>{"https://help.example/"}));

    Sdk().Configure().termsQueryError = 2;
    std::optional<SdkResult> failed;
    Services::Platform().QueryTerms([&](const SdkResult& r, const std::vector<TermsContent>& t) {
        failed = r;
        // The configured term is still there, yet a failed query must hand over an empty list.
        EXPECT_TRUE(t.empty());
    });
    Step();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->code, 2);
}

TEST_F(LocalPlatformSdkTest, AnswersStaySoundWhenTheSdkIsReplacedMeanwhile) {
    bool answered = false;
    Services::Platform().Login("guest", false, [&](const SdkResult& r) { answered = r.IsSuccess(); });
    Services::SetPlatform(nullptr);
    // The services entry and the fixture's pointer are both let go while the login is unanswered.
    // The answer must still arrive, and as a success.
    services.platform.reset();
    Step();
    EXPECT_TRUE(answered);
}

TEST(PlatformAccountFallbackTest, ARegisteredAccountWinsOverTheSdksAccount) {
    // This test has no fixture, so it clears what earlier tests may have registered.
    ResetHooks::RunAll();
    auto sdk = std::make_shared<LocalPlatformSdk>();
    sdk->Account().SetUserId("from-sdk");
    Services::SetPlatform(sdk);
    EXPECT_EQ(PlatformSdk::Account().UserId(), "from-sdk");
    // From here on there are two candidates, and the registered account must win although the SDK
    // still has its own user id.
    PlatformSdk::SetAccount(std::make_shared<LocalPlatformAccount>("registered", "", std::vector<std::string>{}, ""));
    EXPECT_EQ(PlatformSdk::Account().UserId(), "registered");
    // Drops both the registered account and the SDK set above; otherwise one of their user ids
    // would still be returned.
    ResetHooks::RunAll();
    EXPECT_EQ(PlatformSdk::Account().UserId(), "") << "after a reset: a fresh default SDK, signed out";
}

}  // namespace
}  // namespace engine
