// The platform SDK stand-in: the signed-out default, registration and the JSON form.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/services/LocalPlatformAccount.h"
#include "engine/services/PlatformSdk.h"

namespace engine {
namespace {

// The registered account is shared by the whole process, so it is reset after each test; otherwise
// a login would carry over into the next one. The tests of LocalPlatformAccount below work on
// objects of their own and don't need this fixture.
class PlatformSdkTest : public ::testing::Test {
protected:
    void TearDown() override { PlatformSdk::ResetForTests(); }
};

TEST_F(PlatformSdkTest, SignedOutUntilAnAccountIsRegisteredAndAfterNull) {
    // Account() can be used before anything is registered: it returns a signed-out account, so
    // readers need no null check.
    EXPECT_EQ(PlatformSdk::Account().UserId(), "");
    EXPECT_EQ(PlatformSdk::Account().AccessToken(), "");
    EXPECT_TRUE(PlatformSdk::Account().MappedProviders().empty());
    EXPECT_EQ(PlatformSdk::Account().LastProvider(), "");

    auto account =
        std::make_shared<LocalPlatformAccount>("u-7", "tok", std::vector<std::string>{"guest", "google"}, "google");
    PlatformSdk::SetAccount(account);
    EXPECT_EQ(PlatformSdk::Account().UserId(), "u-7");
    EXPECT_EQ(PlatformSdk::Account().MappedProviders(), (std::vector<std::string>{"guest", "google"}));

    // A test changes the login in place; readers see it at their next call.
    account->SetAccessToken("tok-2");
    EXPECT_EQ(PlatformSdk::Account().AccessToken(), "tok-2");
    // Signing out empties the account while it stays registered.
    account->SignOut();
    EXPECT_EQ(PlatformSdk::Account().UserId(), "");

    PlatformSdk::SetAccount(nullptr);
    // The signed-out default is one lasting object: two calls give the same address, not a new
    // account each time.
    EXPECT_EQ(&PlatformSdk::Account(), &PlatformSdk::Account());
    EXPECT_EQ(PlatformSdk::Account().AccessToken(), "");
}

TEST(LocalPlatformAccountTest, ReadsTheJsonForm) {
    auto account = LocalPlatformAccount::FromJson(
        R"({"userId": "u-1", "accessToken": "secret", "mappedProviders": ["guest", "facebook"],
            "lastProvider": "facebook"})");
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->UserId(), "u-1");
    EXPECT_EQ(account->AccessToken(), "secret");
    EXPECT_EQ(account->MappedProviders(), (std::vector<std::string>{"guest", "facebook"}));
    EXPECT_EQ(account->LastProvider(), "facebook");

    // Every member may be left out; an empty object reads as a signed-out account and not as an
    // error.
    auto empty = LocalPlatformAccount::FromJson("{}");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->UserId(), "");
    EXPECT_TRUE(empty->MappedProviders().empty());
}

TEST(LocalPlatformAccountTest, RefusesMalformedFilesWithoutRepeatingTheToken) {
    // The last four cases carry a well-formed token and fail at another member, which shows that
    // the token doesn't slip into a message about something else.
    const char* cases[] = {
        R"({"userId": "u", "accessToken": "TOPSECRET")",  // not JSON
        R"(["TOPSECRET"])",                               // not an object
        R"({"accessToken": 12})",                         // wrong type
        R"({"accessToken": "TOPSECRET", "mappedProviders": "guest"})",
        R"({"accessToken": "TOPSECRET", "mappedProviders": ["guest", 3]})",
        R"({"accessToken": "TOPSECRET", "mappedProviders": ["apple"]})",
        R"({"accessToken": "TOPSECRET", "lastProvider": "apple"})",
    };
    for (const char* text : cases) {
        std::string error;
        // The error pointer is optional, and other calls leave it out. When given, it must hold a
        // message after each refusal.
        EXPECT_FALSE(LocalPlatformAccount::FromJson(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(error.find("TOPSECRET"), std::string::npos) << error;
    }
}

TEST(LocalPlatformAccountTest, AMemberOfTheWrongTypeIsNamedWithItsPath) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The messages are compared whole: path, expected kind, kind found. List positions count from
    // zero, so the false in ["guest", false] is mappedProviders[1], and both 7 and 1.5 are
    // reported as number.
    const Case cases[] = {
        {R"({"userId": 7})", "userId: expected a text, got number"},
        {R"({"accessToken": ["TOPSECRET"]})", "accessToken: expected a text, got array"},
        {R"({"mappedProviders": {"guest": true}})", "mappedProviders: expected a list, got object"},
        {R"({"mappedProviders": ["guest", false]})", "mappedProviders[1]: expected a text, got boolean"},
        {R"({"lastProvider": 1.5})", "lastProvider: expected a text, got number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LocalPlatformAccount::FromJson(c.text, &error).has_value()) << c.text;
        EXPECT_EQ(error, c.error);
    }
    // Null stands for a member left out.
    auto nulls = LocalPlatformAccount::FromJson(R"({"userId": null, "mappedProviders": null})");
    ASSERT_TRUE(nulls.has_value());
    EXPECT_EQ(nulls->UserId(), "");
    EXPECT_TRUE(nulls->MappedProviders().empty());
}

TEST(LocalPlatformAccountTest, ReadsAFileAndReportsAMissingOne) {
    std::string path = std::string(PLUMVALE_BINARY_DIR) + "/platform_account_test.json";
    {
        // The inner block closes the stream, so the text is fully written before the file is read.
        std::ofstream out(path);
        out << R"({"userId": "demo", "accessToken": "t", "mappedProviders": ["guest"], "lastProvider": "guest"})";
    }
    auto account = LocalPlatformAccount::FromJsonFile(path);
    // Removed before the assertions, because a failing ASSERT returns at once and would leave the
    // file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->UserId(), "demo");
    EXPECT_EQ(account->LastProvider(), "guest");

    std::string error;
    EXPECT_FALSE(LocalPlatformAccount::FromJsonFile(path + ".missing", &error).has_value());
    // A missing file is reported through the same error text as bad content, here saying that it
    // could not be read.
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace engine
