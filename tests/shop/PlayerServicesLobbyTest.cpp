// The player services' screens in the lobby: the lobby's entry checks in through the attendance
// popup among its panels, and its buttons open the achievement panel, the event window and the
// advertisement centre.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSpace.h"
#include "protocol/Messages.h"
#include "shop/PlayerServicesLobby.h"
#include "shop/Popup_Event.h"
#include "shop/UIPanel_Achievement.h"
#include "shop/UIPanel_AdsCenter.h"
#include "shop/UIPopup_AttendanceCheck.h"
#include "tests/lobby/LobbyFixture.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale::test {
namespace {

constexpr const char* kAttend = "/api/game/attend";

class PlayerServicesLobbyTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        InstallPlayerServicesInLobby();
    }

    void AnswerCheckIn(std::int32_t id, std::int32_t count, std::int64_t gold) {
        pt::PtAttendResult reply;
        reply.set_code(pt::SUCCEED);
        reply.set_id(id);
        reply.set_count(count);
        reply.mutable_goods()->set_gold(gold);
        server.ScriptOnce(kAttend, ScriptedReply::Bytes(reply.SerializeAsString()));
    }

    /// Taps at the centre of `object` through the UI ray cast: false when something else is on top.
    bool Tap(engine::GameObject& object) {
        const engine::Vector2 at = engine::UiSpace::ScreenCenterOf(*object.GetComponent<engine::RectTransform>());
        auto hits = engine::UiEventSystem::RaycastAll(at);
        if (hits.empty() || hits.front().object != &object) return false;
        object.GetComponent<engine::Button>()->onClick.Invoke();
        Step();
        return true;
    }
};

TEST_F(PlayerServicesLobbyTest, TheLobbysEntryChecksInThroughThePopupWhoseCloseReplaysTheButtons) {
    const std::int64_t gold = User().gold.value();
    AnswerCheckIn(1, 0, 1000);
    Lobby& lobby = LoadLobby();
    UIPopup_AttendanceCheck& popup = Find<UIPopup_AttendanceCheck>();
    EXPECT_EQ(popup.Directing(), lobby.lobbyDirecting.Get());
    Settle();
    EXPECT_EQ(server.RequestCount(kAttend), 1u);
    EXPECT_EQ(User().gold.value(), gold + 1000);

    StepFor(1.6);
    EXPECT_TRUE(popup.IsOpen());
    UIPopup_Reward& reward = *popup.content->popup_reward;
    ASSERT_TRUE(reward.isOpen);
    engine::GameObject& mail = *lobby.GetGameObject().Find("Buttons/Button_Mail");
    ASSERT_EQ(mail.GetTransform().LocalScale().x, 1.0f) << "the entry's animation is over";
    reward.Close();
    Step();
    EXPECT_LT(mail.GetTransform().LocalScale().x, 1.0f) << "replayed";
    StepFor(0.5);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(mail.GetTransform().LocalScale().x, 1.0f);

    // Back in the lobby the same day: nothing more to ask.
    lobby.SetLobby();
    Settle();
    EXPECT_EQ(server.RequestCount(kAttend), 1u);
    EXPECT_FALSE(popup.IsOpen());
}

TEST_F(PlayerServicesLobbyTest, TheLobbysButtonsOpenTheAchievementPanelTheEventWindowAndTheAdCentre) {
    User().attendancedata.timestamp = kNoonMs;  // checked in today: no sheet
    Lobby& lobby = LoadLobby();
    pt::PtUserResp state;
    state.set_code(pt::SUCCEED);
    state.set_contain(UIPanel_Achievement::kGameMeta);
    server.ScriptOnce("/api/game/user/info", ScriptedReply::Bytes(state.SerializeAsString()));
    struct Case {
        const char* button;
        std::function<CanvasGroupControl&()> screen;
        /// A panel of the stack, under the top bar; else a popup over it.
        bool panel;
    };
    const Case cases[] = {
        {"Button_Achievement", [this]() -> CanvasGroupControl& { return Find<UIPanel_Achievement>(); }, true},
        {"Button_AdsCenter", [this]() -> CanvasGroupControl& { return Find<UIPanel_AdsCenter>(); }, true},
        {"Button_Event", [this]() -> CanvasGroupControl& { return Find<Popup_Event>(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        StepFor(1.0);  // the buttons back in place
        ASSERT_TRUE(Tap(*lobby.GetGameObject().Find(std::string("Buttons/") + c.button)));
        Settle();
        StepFor(0.5);
        CanvasGroupControl& screen = c.screen();
        EXPECT_TRUE(screen.IsOpen());
        if (!c.panel) continue;
        // The top bar's home button, over the panel, leaves it for the lobby.
        ASSERT_NE(lobby.home.Get(), nullptr);
        ASSERT_TRUE(lobby.home->ActiveInHierarchy());
        ASSERT_TRUE(Tap(*lobby.home));
        StepFor(0.5);
        EXPECT_FALSE(screen.IsOpen());
    }
    EXPECT_NE(Find<Popup_Event>().content.Get(), nullptr);
    EXPECT_EQ(server.RequestCount("/api/game/attend"), 0u);
}

}  // namespace
}  // namespace plumvale::test
