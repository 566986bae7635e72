// The lobby hub of the sample lobby scene: its start-up, the top bar's markers, the background and
// the back key.
#include <gtest/gtest.h>

#include "lobby/UIPanel_Menu.h"
#include "lobby/UIPanel_StageSelection.h"
#include "lobby/UIPopup_FatigueRecovery.h"
#include "lobby/UIPopup_StageDetail.h"
#include "tests/lobby/LobbyFixture.h"

namespace plumvale::test {
namespace {

class LobbyHubTest : public LobbyTest {};

TEST_F(LobbyHubTest, TheSceneMakesTheHubAndEveryPanel) {
    Lobby& lobby = LoadLobby();
    EXPECT_TRUE(lobby.spProgress.IsAlive());
    Find<UIPanel_StageSelection>();
    Find<UIPopup_StageDetail>();
    Find<UIPopup_FatigueRecovery>();
    Find<UIPanel_Menu>();
    Find<UIPopup_StagePartySetting>();
}

}  // namespace
}  // namespace plumvale::test
