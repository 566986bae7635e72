// The player services' screens in the lobby: the lobby's entry checks in through the attendance
// popup among its panels.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "protocol/Messages.h"
#include "shop/PlayerServicesLobby.h"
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

}  // namespace
}  // namespace plumvale::test
