// The account page with the local platform SDK and the loopback game server: filling, the
// linking buttons and errors, renaming, and the log-out or withdrawal back to the launcher.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Menu_UserInfo.h"
#include "core/LocalSaveDataManager.h"
#include "engine/core/Engine.h"
#include "engine/services/LocalPlatformSdk.h"
#include "engine/services/PlatformSdk.h"
#include "engine/services/Services.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/TextFormat.h"
#include "tests/characters/PartyServerFixture.h"

namespace plumvale::test {
namespace {

// Signs a guest in through an in-process platform SDK, seeds the player state and builds the page,
// then calls the page's click handlers and steps the engine until dialogs and replies have
// arrived. Results are read from the page's texts, the shared message box, the SDK's call records
// and the player state. A server reply must be scripted before the action that sends the request,
// and an open dialog is answered before the next action. The registered Launcher scene copies the
// saved settings while it loads, so the log-out tests can tell what was already cleared by then.
constexpr const char* kNickPath = "/api/game/user/nick";

class AccountPageTest : public PartyServerTest {
protected:
    // The SDK, the account and the profile are filled before the page is made, so the page is
    // built with a complete sign-in. The base set-up runs first because the rest builds on it.
    void SetUp() override {
        PartyServerTest::SetUp();
        sdk = std::make_shared<engine::LocalPlatformSdk>();
        sdk->Account().SetUserId("u-7731");
        sdk->Account().SetAccessToken("token");
        SignedIn("guest", {"guest"});
        engine::Services::SetPlatform(sdk);
        // This shared pointer points at the account inside the SDK but shares ownership of the
        // whole SDK. The account is therefore not deleted on its own, and the SDK lives as long as
        // anyone holds the account.
        engine::PlatformSdk::SetAccount(std::shared_ptr<engine::IPlatformAccount>(sdk, &sdk->Account()));
        User().nickname.value(std::string("Wanderer"));
        User().profile_picture.value(std::string("pf_cinder"));
        User().total_overall.value(4321);
        page = &Make<Menu_UserInfo>("GUI/Prefabs/Lobby/Menu_UserInfo.prefab");
        // The callback captures the fixture and copies the settings at the moment the scene loads.
        // Reading them after the test's steps would not show whether they were cleared before the
        // launcher started.
        GetEngine().RegisterScene("Launcher", [this](engine::Scene&) {
            launcherSawPushInit = LocalSaveDataManager::Instance().Get_PushInit();
            launcherSawStage = LocalSaveDataManager::Instance().Get_LastStageId();
            launcherSawTutorial = LocalSaveDataManager::Instance().Get_TutorialState("Key_Character");
            launcherLoaded = true;
        });
    }
    void TearDown() override {
        // The platform and the account are registered globally, so they are dropped here;
        // otherwise the next test would start with this test's SDK.
        engine::Services::SetPlatform(nullptr);
        engine::PlatformSdk::ResetForTests();
        PartyServerTest::TearDown();
    }
    // The last provider and the linked providers are set separately: the log-out tests depend on
    // the first, while the linking test varies the second and stays a guest.
    void SignedIn(const std::string& provider, std::vector<std::string> mapped) {
        sdk->Account().SetLastProvider(provider);
        sdk->Account().SetMappedProviders(std::move(mapped));
    }
    static bool Pressable(const engine::Ref<ImageChangeButton>& button) {
        return button->GetComponent<engine::Button>()->IsInteractable();
    }
    // Scripts one reply that carries nothing but the result code. The new nickname is not sent
    // back, so after a success the page has to take it from what was typed.
    void AnswerNick(pt::PtResultCode code) {
        pt::PtResponse reply;
        reply.set_code(code);
        server.ScriptOnce(kNickPath, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    /// Answers the rename dialog: yes with `typed`, or no.
    void Rename(bool yes, const std::string& typed) {
        // The dialog needs a step to appear, and the text goes in before the answer because a yes
        // takes the name from the field. A failed assertion here leaves this helper, not the
        // calling test.
        page->OnClickChangeNickname();
        Step();
        ASSERT_TRUE(DialogReader::IsShowing());
        MessageBox::Instance()->Get_Inputfield()->SetText(typed);
        DialogReader::Answer(yes);
        Settle();
        Step();
    }
    // Confirms the question with yes. The three steps give the SDK's answer time to lead to either
    // the scene load or the failure dialog, which the tests read straight after.
    void Logout() {
        page->OnClickLogout();
        Step();
        DialogReader::Answer(true);
        Step(3);
    }

    std::shared_ptr<engine::LocalPlatformSdk> sdk;
    Menu_UserInfo* page = nullptr;
    bool launcherLoaded = false;
    // These start at values the guest test rejects (true, -1, true against false, 0, false), so
    // its checks cannot pass unless the launcher really copied the settings.
    bool launcherSawPushInit = true;
    int launcherSawStage = -1;
    bool launcherSawTutorial = true;
};

TEST_F(AccountPageTest, OpeningFillsThePageAndAPictureWithoutRowKeepsTheLastTexts) {
    page->Open();
    EXPECT_EQ(page->txt_nickname->text, "Wanderer");
    EXPECT_EQ(page->txt_level->text, "3");
    EXPECT_EQ(page->txt_characterqty->text, "10/13");
    EXPECT_EQ(page->txt_overall->text, "4321");
    EXPECT_EQ(page->txt_id->text, "u-7731");
    EXPECT_EQ(page->txt_accounttype->text, "guest");
    EXPECT_TRUE(page->image_Ranks[1]->ActiveSelf());

    // No picture row exists under this id, so the fill leaves the level at 3 although the player
    // state now says 9. The total differs: it reaches the page with no further opening.
    User().profile_picture.value(std::string("hero_bramble"));
    User().level.value(9);
    page->Open();
    EXPECT_TRUE(Logs().Contains("hero_bramble"));
    EXPECT_EQ(page->txt_level->text, "3") << "the texts of the last opening";
    User().total_overall.value(5000);
    EXPECT_EQ(page->txt_overall->text, "5000") << "bound to the player state";
}

TEST_F(AccountPageTest, LinkingButtonsFollowTheLinkedProviders) {
    const struct {
        std::vector<std::string> linked;
        bool google, facebook;
    } cases[] = {
        {{}, true, true},
        {{"google"}, false, true},
        {{"google", "facebook"}, false, false},
    };
    // The login stays a guest in each round, so a locked button can come from the linked list
    // alone. With only google linked, google locks and facebook stays open.
    for (const auto& c : cases) {
        SignedIn("guest", c.linked);
        page->Open();
        EXPECT_EQ(Pressable(page->btn_google), c.google) << c.linked.size();
        EXPECT_EQ(Pressable(page->btn_facebook), c.facebook) << c.linked.size();
        for (const auto* button : {&page->btn_google, &page->btn_facebook}) {
            const bool changed = (*button)->text->GetColor() == (*button)->color_textchange;
            EXPECT_EQ(changed, !Pressable(*button)) << "the changed look goes with the lock";
        }
    }
}

TEST_F(AccountPageTest, LinkingErrorsAndSuccess) {
    SignedIn("guest", {"guest"});
    page->Open();
    // The configured error stays in force until it is overwritten. One code has its own message,
    // another such as 17 gets the general message with the number appended, and 0 means success.
    sdk->Configure().mappingError = Menu_UserInfo::kAlreadyMapped;
    page->OnClickMapGoogleAccount();
    Step(2);
    ASSERT_TRUE(DialogReader::IsShowing());
    EXPECT_EQ(DialogReader::Read()->text, Text("MessageBox/Desc_AlreadyMappedAccount"));
    DialogReader::Answer();

    sdk->Configure().mappingError = 17;
    page->OnClickMApFacebookAccount();
    Step(2);
    EXPECT_EQ(DialogReader::Read()->text, Text("MessageBox/Desc_FailedMappingAccount") + "\nError Code : 17");
    DialogReader::Answer();
    // A failed link leaves the button usable for another try; the success below locks its button
    // without the page being opened again.
    EXPECT_TRUE(Pressable(page->btn_facebook));

    sdk->Configure().mappingError = 0;
    page->OnClickMapGoogleAccount();
    Step(2);
    EXPECT_FALSE(Pressable(page->btn_google));
    EXPECT_TRUE(Logs().Contains("GOOGLE AddMapping succeeded."));
}

TEST_F(AccountPageTest, RenamingSendsOnlyATypedNameAndKeepsItOnlyOnSuccess) {
    page->Open();
    // A no with a typed name and a yes with an empty field must both stay on the client, which the
    // empty request list confirms for the two together.
    Rename(false, "Rowan");
    Rename(true, "");
    EXPECT_TRUE(server.Requests(kNickPath).empty());

    AnswerNick(pt::SUCCEED);
    Rename(true, "Rowan");
    ASSERT_EQ(server.Requests(kNickPath).size(), 1u);
    EXPECT_EQ(User().nickname.value(), std::optional<std::string>("Rowan"));
    EXPECT_EQ(page->txt_nickname->text, "Rowan");
    EXPECT_EQ(DialogReader::Read()->title, Text("MessageBox/Title_SuccessChangeNickName"));
    DialogReader::Answer();

    // After a refusal the state still holds Rowan from the accepted rename, so the typed name is
    // not stored before the server agrees.
    AnswerNick(pt::InvalidNick);
    ExpectError("InvalidNick");
    Rename(true, "Bad\tName");
    EXPECT_EQ(DialogReader::Read()->text, Text("SystemAlert/InvalidNick"));
    EXPECT_EQ(User().nickname.value(), std::optional<std::string>("Rowan"));
}

TEST_F(AccountPageTest, AGuestLogoutWithdrawsAndTheLauncherStartsWithEmptySettings) {
    // Each setting gets a value other than its cleared one, so the launcher's copies show a real
    // reset. The guest login from the set-up is what turns the log-out into a withdrawal.
    LocalSaveDataManager::Instance().Set_PushInit(true);
    LocalSaveDataManager::Instance().Set_LastStageId(1004);
    LocalSaveDataManager::Instance().Set_TutorialState("Key_Character", true);
    Logout();
    EXPECT_EQ(sdk->Recorded().withdrawals, 1);
    EXPECT_EQ(sdk->Recorded().logouts, 0);
    ASSERT_TRUE(launcherLoaded);
    EXPECT_FALSE(launcherSawPushInit);
    EXPECT_EQ(launcherSawStage, 0);
    EXPECT_FALSE(launcherSawTutorial);
    EXPECT_TRUE(User().characters.empty()) << "the next player state starts empty";
    EXPECT_EQ(sdk->Account().UserId(), "");
}

TEST_F(AccountPageTest, AProviderLoginOnlyLogsOutAndAFailureKeepsTheLogin) {
    SignedIn("google", {"google"});
    // The SDK counts attempts, not successes: the failed log-out makes the count 1 and the later
    // good one makes it 2. In between, the ten characters and the login must survive.
    sdk->Configure().logoutError = 5;
    Logout();
    EXPECT_EQ(sdk->Recorded().logouts, 1);
    EXPECT_EQ(DialogReader::Read()->text, Text("SystemAlert/Desc_LogoutFail"));
    DialogReader::Answer();
    EXPECT_FALSE(launcherLoaded);
    EXPECT_EQ(User().characters.size(), 10u);

    sdk->Configure().logoutError = 0;
    Logout();
    EXPECT_EQ(sdk->Recorded().logouts, 2);
    EXPECT_EQ(sdk->Recorded().withdrawals, 0);
    EXPECT_TRUE(launcherLoaded);
}

}  // namespace
}  // namespace plumvale::test
