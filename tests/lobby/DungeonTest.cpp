// The dungeon panel and the theme theatre in the sample lobby: the entrance refreshed at every
// opening, the theatre's scene or story list, its stage map, its one theme object, the result
// strategies' calls and the theme jump link.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/TutorialHooks.h"
#include "core/EnDeCrypt.h"
#include "engine/services/LocalPlatformAccount.h"
#include "engine/services/PlatformSdk.h"
#include "engine/text/TextFormat.h"
#include "lobby/UIPanel_Dungeon.h"
#include "lobby/UIPanel_Maze.h"
#include "lobby/UIPanel_StageSelection.h"
#include "lobby/UIPanel_ThemeTheater.h"
#include "tests/lobby/LobbyFixture.h"
#include "ui/UIJumpProc.h"

namespace plumvale::test {
namespace {

// Sets the player's maze record or opens the theatre, then checks the panels reached through
// buttons, through the depths hooks used after a battle and through a jump link. The fixture loads
// the lobby for every test with a recording tutorial already in place, so each showing of the
// theatre leaves its key in a list that the tests compare. Maze tests must write the record before
// opening a panel, since the entrance takes its state from it when refreshed.
class DungeonTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        TutorialHooks::SetTutorialManager(tutorial);
        LoadLobby();
        StepFor(1.0);
    }
    void TearDown() override {
        // The account and the tutorial are set through static calls and would otherwise reach the
        // next test.
        engine::PlatformSdk::ResetForTests();
        TutorialHooks::Reset();
        LobbyTest::TearDown();
    }

    /// Today's maze record: `chance` granted, `consumption` used, started at noon.
    void MazeDay(int chance, int consumption) {
        // A fresh record each time, so a stage or line-up from an earlier call does not carry
        // over. The timestamp is the fixture's fixed clock, which makes it today's.
        User().mazedata = std::make_shared<pt::PtMazeMeta>();
        User().mazedata->set_timestamp(now_);
        User().mazedata->set_chance(chance);
        User().mazedata->set_consumption(consumption);
    }

    // Reads the part's own flag and ignores its parents; a missing part counts as not shown.
    static bool Shown(const engine::Ref<engine::GameObject>& part) {
        return part.Get() != nullptr && part->ActiveSelf();
    }
    /// Theme objects made under the theatre.
    static std::size_t Themes(UIPanel_ThemeTheater& theatre) {
        return theatre.GetGameObject().GetComponentsInChildren<ThemeTheater>(true).size();
    }

    std::shared_ptr<KeyRecordingTutorial> tutorial = std::make_shared<KeyRecordingTutorial>();
};

TEST_F(DungeonTest, EveryOpeningOfTheDungeonPanelRefreshesTheMazeEntrance) {
    auto& dungeon = Find<UIPanel_Dungeon>();
    MazeEnterance& entrance = *dungeon.maze;
    using State = MazeEnterance::MazeState;
    const struct {
        const char* how;
        int chance;
        int consumption;
        State state;
    } cases[] = {{"button", 1, 0, State::Ready}, {"result", 2, 2, State::AddChance}, {"button", 3, 3, State::NoChance}};
    // With 1 granted and 0 used the maze is ready. Once all are used the granted number decides: 2
    // of 2 can still be extended, 3 of 3 cannot.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chance);
        MazeDay(c.chance, c.consumption);
        if (std::string(c.how) == "button") {
            Find<Lobby>()
                .GetGameObject()
                .Find("Buttons/Button_Dungeon")
                ->GetComponent<engine::Button>()
                ->onClick.Invoke();
        } else {
            BattleResultHooks::LobbyDepths().OpenDungeon();
        }
        StepFor(0.5);
        EXPECT_TRUE(dungeon.IsOpen());
        EXPECT_EQ(entrance.mazeState, c.state);
        // Closed again so that the next case is a real opening and not a call on an open panel.
        UIPanel::CloseAllOpenPanel();
        StepFor(0.5);
    }
    // The result strategy's refresh alone: the panel stays closed.
    MazeDay(1, 0);
    // The loop left the entrance at NoChance, so Ready can only come from this call.
    BattleResultHooks::LobbyDepths().SetDungeon();
    EXPECT_EQ(entrance.mazeState, State::Ready);
    EXPECT_FALSE(dungeon.IsOpen());
}

TEST_F(DungeonTest, TheBattlesReturnToTheMazeOpensTheRunningFloorOnItsPanel) {
    auto account = std::make_shared<engine::LocalPlatformAccount>();
    account->SetUserId("u-4410");
    engine::PlatformSdk::SetAccount(account);
    const std::string json =
        R"({"mapId":"MazeMap5","monsters":{"characters":[{"rank":1,"position":2,"id":"mon_bat"}]}})";
    // The one chance is already used, so what opens below is the run in progress at stage 2.
    MazeDay(1, 1);
    User().mazedata->mutable_stage()->set_stage(2);
    // The line-up is stored XORed with the account's user id. The key here must equal the id set
    // on the account, or the panel could not give back the same JSON.
    User().mazedata->mutable_stage()->set_lineup(
        EnDeCrypt::XORConverter(std::string_view(json), std::string_view("u-4410")));
    // Drops the requests made while the lobby loaded, so the empty list at the end speaks for the
    // way back alone.
    server.ClearRequests();

    // The maze result's way back: the dungeon opened and refreshed, then the maze.
    ILobbyDepths& depths = BattleResultHooks::LobbyDepths();
    depths.OpenDungeon();
    depths.SetDungeon();
    depths.OpenMaze();
    StepFor(0.5);
    auto& panel = Find<UIPanel_Maze>();
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(MazeLineUp::ToJson(panel.lineup), json);
    EXPECT_EQ(panel.text_mazelevel->text, engine::Format(Text("UI_Lobby/Maze_StageTitle"), 2, 3));
    EXPECT_TRUE(server.Requests().empty()) << "a stored line-up is shown as it is";
}

TEST_F(DungeonTest, TheTheatreShowsEitherItsStagedThemeOrItsStoryList) {
    auto& dungeon = Find<UIPanel_Dungeon>();
    auto& theatre = Find<UIPanel_ThemeTheater>();
    dungeon.Open();
    StepFor(0.5);
    dungeon.OnClickThemeTeather();
    StepFor(0.5);
    ASSERT_NE(theatre.theme.Get(), nullptr);
    EXPECT_TRUE(theatre.IsOpen());
    EXPECT_TRUE(Shown(theatre.theme->tr_theme));
    EXPECT_TRUE(Shown(theatre.obj_btns));
    EXPECT_EQ(tutorial->started, std::vector<std::string>{"Key_Theme"});

    Episode_Manager& list = *theatre.episode_manager;
    theatre.OnClickStory();
    StepFor(0.5);
    EXPECT_TRUE(list.IsOpen());
    EXPECT_EQ(list.category, SD_StoryModeInfo::StoryInfo_Category::Sub);
    // Without this an empty list would pass the loop below unchecked.
    ASSERT_FALSE(list.curList.empty());
    // The theme's id is a number in text form and names the chapter whose stories are listed; an
    // id of "2" would demand chapter 2 in every row.
    for (const auto* row : list.curList) EXPECT_EQ(row->Chapter(), std::stoi(theatre.theme->id));
    EXPECT_FALSE(Shown(theatre.theme->tr_theme));
    EXPECT_FALSE(Shown(theatre.obj_btns));

    // Opened again with its list open: the list closes, scene and buttons come back.
    theatre.Set(true);
    StepFor(0.5);
    EXPECT_FALSE(list.IsOpen());
    EXPECT_TRUE(Shown(theatre.theme->tr_theme));
    EXPECT_TRUE(Shown(theatre.obj_btns));
    // The second showing asks for the tutorial again, because the recorder notes each request and
    // never reports one as done.
    EXPECT_EQ(tutorial->started.size(), 2u);
    // The scene was shown twice, yet the first theme object was used again.
    EXPECT_EQ(Themes(theatre), 1u);

    theatre.OnClickEnter();
    StepFor(0.5);
    auto& map = Find<UIPanel_StageSelection>();
    EXPECT_TRUE(map.IsOpen());
    EXPECT_EQ(map.type, pt::Theme);
}

TEST_F(DungeonTest, TheResultsWayAndTheThemeJumpLinkOpenTheTheatreWithItsOneTheme) {
    auto& theatre = Find<UIPanel_ThemeTheater>();
    BattleResultHooks::LobbyDepths().OpenDungeon();
    BattleResultHooks::LobbyDepths().SetThemeTheater(true);
    // Checked without a step in between: the theatre must count as open as soon as the call
    // returns.
    EXPECT_TRUE(theatre.IsOpen());
    UIPanel::CloseAllOpenPanel();
    StepFor(0.5);
    EXPECT_FALSE(theatre.IsOpen());

    EXPECT_TRUE(UIJumpProc::Process("UIJump://Theme"));
    StepFor(0.5);
    EXPECT_TRUE(theatre.IsOpen());
    EXPECT_EQ(Themes(theatre), 1u);
    // One key for the hook's showing and one for the link's.
    EXPECT_EQ(tutorial->started, (std::vector<std::string>{"Key_Theme", "Key_Theme"}));
}

}  // namespace
}  // namespace plumvale::test
