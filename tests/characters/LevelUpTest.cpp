// The level-up check against the loopback game server: no rise, a two-level rise with its popup
// and its close, and an error.
#include <gtest/gtest.h>

#include <string>

#include "characters/CheckLevelup.h"
#include "characters/UIPopup_LevelUp.h"
#include "core/ScopedSubscription.h"
#include "engine/core/Engine.h"
#include "tests/characters/PartyServerFixture.h"

namespace plumvale::test {
namespace {

// Runs the level-up check against one scripted user-info reply and looks at what reaches the
// player state and the screen. The level is set in the player state before the check, since that
// is the old value the reply's level is compared with. Then come Reply, Check and Settle, in that
// order, so the answer is ready when the request arrives and has been handled before anything is
// read.
constexpr const char* kInfoPath = "/api/game/user/info";

class LevelUpTest : public PartyServerTest {
protected:
    // The body is filled only for SUCCEED; with another code the level and stamina arguments are
    // ignored.
    void Reply(pt::PtResultCode code, int level, long long stamina) {
        pt::PtUserResp reply;
        reply.set_code(code);
        if (code == pt::SUCCEED) {
            reply.set_contain(5);
            reply.mutable_info()->set_level(level);
            reply.mutable_info()->set_nick("Rowan");
            reply.mutable_stamina()->set_amount(stamina);
        }
        server.ScriptOnce(kInfoPath, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    static UIPopup_LevelUp* Popup() {
        auto found = engine::Engine::Current().FindObjectsOfType<UIPopup_LevelUp>();
        for (UIPopup_LevelUp* popup : found) {
            // A popup that is closing can still be found, so those already marked for destruction
            // are passed over.
            if (!popup->IsPendingDestroy()) return popup;
        }
        return nullptr;
    }
    static std::vector<std::string> Texts(const std::vector<engine::Ref<engine::Text>>& texts) {
        std::vector<std::string> shown;
        // "?" stands for a missing text object, which keeps it apart from a text that is present
        // but empty.
        for (const auto& text : texts) shown.push_back(text.Get() != nullptr ? text->text : "?");
        return shown;
    }
};

TEST_F(LevelUpTest, SameLevelAppliesProfileAndStaminaWithoutPopup) {
    User().level.value(3);
    Reply(pt::SUCCEED, 3, 57);
    CheckLevelup::Check();
    Settle();
    PumpFrames(2);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(User().nickname.value(), "Rowan");
    EXPECT_EQ(User().cur_staminapoint.value(), 57);
    const auto sent = server.Requests(kInfoPath);
    ASSERT_EQ(sent.size(), 1u);
    pt::PtUserReq body;
    ASSERT_TRUE(body.ParseFromString(sent[0].body));
    EXPECT_EQ(body.contain(), 5);
}

TEST_F(LevelUpTest, TwoLevelRiseComparesOldAgainstNewAndClosesOnlyAfterTheRows) {
    User().level.value(3);
    Reply(pt::SUCCEED, 5, 80);
    // What the popup shows when the new level reaches the player state.
    std::string levelShownOnChange = "no popup";
    // The callback reads the popup at the moment the level changes. If no popup existed then, the
    // text would stay "no popup" and the check below would fail.
    ScopedSubscription watch = User().level.Subscribe([&] {
        if (UIPopup_LevelUp* shown = Popup()) levelShownOnChange = shown->text_nextLevel->text;
    });
    CheckLevelup::Check();
    Settle();
    EXPECT_EQ(levelShownOnChange, "5") << "the popup is filled before the state takes the new level";
    UIPopup_LevelUp* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text_nextLevel->text, "5");
    // The two rows compared are those of levels 3 and 5; level 4 in between is not shown.
    EXPECT_EQ(Texts(popup->text_prevValues), (std::vector<std::string>{"70", "2", "7"}));
    EXPECT_EQ(Texts(popup->text_nextVales), (std::vector<std::string>{"80", "3", "8"}));
    EXPECT_EQ(User().level.value(), 5);

    // The title plays 1 s, then three rows and the hint take 0.15 s each: closable at 1.6 s.
    engine::Ref<UIPopup_LevelUp> kept(popup);
    // At 1.5 s the popup is still 0.1 s short of closable, so this touch must be ignored. At 2.0 s
    // it is still alive, and the next touch closes it.
    StepFor(1.5);
    popup->OnScreenTouch();
    StepFor(0.5);
    ASSERT_TRUE(kept.IsAlive());
    EXPECT_TRUE(popup->ableClose);
    EXPECT_EQ(popup->skeleton->State().Current()->animation, "LevelUp_Roop");
    popup->OnScreenTouch();
    StepFor(0.5);
    EXPECT_FALSE(kept.IsAlive());
}

TEST_F(LevelUpTest, ALevelWithoutRowsLeavesItsValuesEmpty) {
    // Level 10 has rows and 11 has none, so the popup still opens with the old values beside empty
    // new ones. Each of the two tables logs its own missing row.
    User().level.value(10);
    Reply(pt::SUCCEED, 11, 80);
    CheckLevelup::Check();
    Settle();
    UIPopup_LevelUp* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Texts(popup->text_prevValues), (std::vector<std::string>{"105", "4", "11"}));
    EXPECT_EQ(Texts(popup->text_nextVales), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(Logs().Contains("no level row for level 11"));
    EXPECT_TRUE(Logs().Contains("no stamina-buy row for level 11"));
}

TEST_F(LevelUpTest, ErrorShowsTheAlertAndAppliesNothing) {
    User().level.value(3);
    // Not zero, so that a stamina overwritten by the empty reply would be noticed.
    User().cur_staminapoint.value(10);
    Reply(pt::InvalidRequest, 0, 0);
    ExpectError("InvalidRequest");
    CheckLevelup::Check();
    Settle();
    PumpFrames(2);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(User().level.value(), 3);
    EXPECT_EQ(User().cur_staminapoint.value(), 10);
    EXPECT_TRUE(DialogReader::IsShowing());
}

}  // namespace
}  // namespace plumvale::test
