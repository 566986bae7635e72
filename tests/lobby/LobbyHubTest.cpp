// The lobby hub of the sample lobby scene: its start-up, the top bar's markers, the background,
// the EXP bar's level-up check, the screens its buttons open with their titles, and the back key.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/Menu_UserInfo.h"
#include "characters/UIPanel_CharacterList.h"
#include "characters/UIPanel_Encyclopedia.h"
#include "characters/UIPanel_Profile.h"
#include "core/LocalSaveDataManager.h"
#include "engine/core/Input.h"
#include "engine/core/InputEvent.h"
#include "engine/story/StoryEngine.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"
#include "lobby/LobbyDirectingManager.h"
#include "lobby/Lobby_UserData.h"
#include "lobby/MazeLineUp.h"
#include "lobby/Tutorial.h"
#include "lobby/TutorialManager.h"
#include "lobby/TutorialRegistration.h"
#include "lobby/UIPanel_Dungeon.h"
#include "lobby/UIPanel_Maze.h"
#include "lobby/UIPanel_Menu.h"
#include "lobby/UIPanel_StageSelection.h"
#include "lobby/UIPanel_Story.h"
#include "lobby/UIPanel_ThemeTheater.h"
#include "lobby/UIPopup_FatigueRecovery.h"
#include "lobby/UIPopup_QuickClear.h"
#include "lobby/UIPopup_StageDetail.h"
#include "lobby/UI_Hole.h"
#include "player/MailData.h"
#include "tests/lobby/LobbyFixture.h"
#include "ui/UINetworkLoadScreen.h"

namespace plumvale::test {
namespace {

// Loads the sample lobby and works it as a player would, through buttons, posted presses and the
// back key, or changes the user's data and watches the screen follow. The first start of the lobby
// checks attendance, and as the scene has no popup for it, the tests recognise the check by this
// log line. Lobby::NeedCheck and the installed hooks decide which start a load performs, so they
// must be set before LoadLobby. Tests that bring up the tutorial manager destroy it at their end.
constexpr const char* kAttendanceLine = "no attendance popup in the scene";

class LobbyHubTest : public LobbyTest {
protected:
    // Counts over the whole test and not since the last load, so an unchanged number after a
    // second load means no further check.
    std::size_t AttendanceChecks() const { return Logs().Count(engine::LogLevel::Info, kAttendanceLine); }
    /// The scale of the adventure button, which the entry animation pops in from 0.
    static float AdventureScale(Lobby& lobby) {
        return lobby.lobbyDirecting->btns_rightBottom[0]->GetTransform().LocalScale().x;
    }
    // The key is handled in the frame that Step runs; a panel it closes may need more time, so
    // callers wait before they look.
    void PressBack() {
        engine::Input::Post(engine::InputEvent::BackKey());
        Step();
    }
};

TEST_F(LobbyHubTest, TheSceneMakesTheHubAndEveryPanel) {
    Lobby& lobby = LoadLobby();
    EXPECT_TRUE(lobby.spProgress.IsAlive());
    // Find throws when the scene lacks the type, so these calls need no assertion of their own.
    Find<UIPanel_StageSelection>();
    Find<UIPopup_StageDetail>();
    Find<UIPopup_FatigueRecovery>();
    Find<UIPanel_Menu>();
    Find<UIPopup_StagePartySetting>();
}

TEST_F(LobbyHubTest, TheButtonsOpenTheCollectionStoryAndDungeonScreensAndTheResultsWayToTheCharactersOpensTheList) {
    Lobby& lobby = LoadLobby();
    auto& list = Find<UIPanel_CharacterList>();
    auto& account = Find<Menu_UserInfo>();
    auto& profile = Find<UIPanel_Profile>();
    auto& encyclopedia = Find<UIPanel_Encyclopedia>();
    auto& story = Find<UIPanel_Story>();
    auto& dungeon = Find<UIPanel_Dungeon>();
    // Long enough for the entry animation of the buttons to finish.
    StepFor(2.0);
    const struct {
        engine::GameObject* button;
        CanvasGroupControl& screen;
        const char* title;
    } cases[] = {
        {lobby.GetGameObject().Find("Buttons/Button_Character"), list, "UI_Lobby/CharacterList"},
        {lobby.GetGameObject().Find("Buttons/Button_Encyclopedia"), encyclopedia, "UI_Lobby/Encyclopedia"},
        {lobby.GetGameObject().Find("Buttons/Button_Story"), story, "UI_Lobby/Story"},
        {lobby.GetGameObject().Find("Buttons/Button_Dungeon"), dungeon, "UI_Lobby/Dungeon"},
        {lobby.profile.Get(), profile, "UI_Lobby/Profile"},
        {lobby.menu.Get(), account, "UI_Lobby/Menu"},  // the menu opens on its account page
    };
    // A page can be open itself while a parent is inactive, so both conditions are needed to call
    // it visible.
    auto shown = [](CanvasGroupControl& screen) {
        return screen.IsOpen() && screen.GetGameObject().ActiveInHierarchy();
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.button, nullptr);
        SCOPED_TRACE(c.button->Name());
        // Proves that the press below, and not an earlier state, brings the screen up.
        ASSERT_FALSE(shown(c.screen));
        c.button->GetComponent<engine::Button>()->onClick.Invoke();
        StepFor(0.5);
        EXPECT_TRUE(shown(c.screen));
        EXPECT_EQ(lobby.text_panelName->text, engine::Localization::GetTranslation(c.title));
        // Each case must start from a closed lobby, or the assertion at the top of the loop stops
        // the test.
        UIPanel::CloseAllOpenPanel();
        StepFor(0.5);
        EXPECT_FALSE(shown(c.screen));
    }

    BattleResultHooks::LobbyDepths().OpenCharacterList();
    StepFor(0.5);
    EXPECT_TRUE(shown(list));
}

TEST_F(LobbyHubTest, TheFirstStartChecksAttendanceAndAnimatesAReturnFromBattleShowsTheMenuOnly) {
    Lobby& lobby = LoadLobby();
    EXPECT_EQ(AttendanceChecks(), 1u);
    StepFor(2.0);
    EXPECT_EQ(AdventureScale(lobby), 1.0f);

    // Marks the coming load as a return from battle by clearing NeedCheck, which the first load
    // had left set.
    BattleResultHooks::RunLobbyReturn();
    EXPECT_FALSE(Lobby::NeedCheck);
    Lobby& back = LoadLobby();
    StepFor(2.0);
    EXPECT_EQ(AttendanceChecks(), 1u);
    // After the same two seconds that brought the first lobby's button to 1, this one is still at
    // 0: the animation did not run.
    EXPECT_EQ(AdventureScale(back), 0.0f);
    // The return uses up the cleared flag, so the load after it is a full start again.
    EXPECT_TRUE(Lobby::NeedCheck);
}

TEST_F(LobbyHubTest, BeforeTheTutorialIsDoneAStartStartsTheNextMainTutorialInstead) {
    auto tutorial = std::make_shared<RecordingLobbyTutorial>();
    LobbyHooks::SetTutorial(tutorial);
    User().tutorial = false;
    // Tutorial 1 leaves the main canvas invisible with alpha 0, while a later one such as 3 leaves
    // it at 1.
    for (int next : {1, 3}) {
        tutorial->next = next;
        Lobby& lobby = LoadLobby();
        EXPECT_EQ(tutorial->started, next);
        EXPECT_EQ(lobby.maincanvas->Alpha(), next == 1 ? 0.0f : 1.0f) << next;
        EXPECT_TRUE(Lobby::NeedCheck);
        // Its steps can point at the buttons: they pop in.
        StepFor(2.0);
        EXPECT_EQ(AdventureScale(lobby), 1.0f) << next;
    }
    // Covers both loads of the loop, since the count spans the whole test.
    EXPECT_EQ(AttendanceChecks(), 0u);
}

TEST_F(LobbyHubTest, TheLobbysTutorialsAreMadeIntoItsSceneWithTheirStepsOnItsControlsAndTheDoneOnesGo) {
    InstallTutorialScenes();
    auto ids = [this] {
        std::vector<std::string> found;
        for (Tutorial* tutorial : GetEngine().FindObjectsOfType<Tutorial>(true)) {
            // A destroyed tutorial can still be found until the engine removes it, so those
            // already marked are left out.
            if (!tutorial->IsPendingDestroy()) found.push_back(tutorial->tutorialID);
        }
        return found;
    };
    Lobby& lobby = LoadLobby();
    // The vectors compare in order, so this fixes the sequence in which the tutorials are found as
    // well as their set.
    EXPECT_EQ(ids(), (std::vector<std::string>{"Main1", "Main3", "Key_Story", "Key_Character", "Key_Encyclopedia",
                                               "Key_Maze", "Key_Theme"}));
    TutorialStep_Event* adventure = nullptr;
    TutorialStep_Event* detailStart = nullptr;
    for (TutorialStep_Event* step : GetEngine().FindObjectsOfType<TutorialStep_Event>(true)) {
        if (step->GetGameObject().Name() == "Step_Adventure") adventure = step;
        if (step->GetGameObject().Name() == "Step_DetailStart") detailStart = step;
    }
    ASSERT_NE(adventure, nullptr);
    ASSERT_NE(detailStart, nullptr);
    // The steps hold the scene's own controls, the lobby's and its panels'.
    EXPECT_TRUE(
        adventure->button.Is(lobby.GetGameObject().Find("Buttons/Button_Adventure")->GetComponent<engine::Button>()));
    engine::GameObject* start = Find<UIPopup_StageDetail>().GetGameObject().Find("Button_Start");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(detailStart->button.Is(start->GetComponent<engine::Button>()));
    EXPECT_TRUE(detailStart->rt_target.Is(start->GetComponent<engine::RectTransform>()));

    // A sub tutorial done on this device is gone from the next lobby.
    LocalSaveDataManager::Instance().Set_TutorialState("Key_Story", true);
    LoadLobby();
    EXPECT_EQ(ids(), (std::vector<std::string>{"Main1", "Main3", "Key_Character", "Key_Encyclopedia", "Key_Maze",
                                               "Key_Theme"}));
    TutorialManager::Instance().Destroy();
}

TEST_F(LobbyHubTest, TheMazePanelsAndTheTheatresFirstShowingPlayItsTutorialOnItsControlsOnce) {
    RegisterTutorialSystem();
    InstallTutorialScenes();
    LoadLobby();
    StepFor(1.0);
    auto& maze = Find<UIPanel_Maze>();
    auto& theatre = Find<UIPanel_ThemeTheater>();
    // A ready line-up handed to the panel shows it directly, without a maze record in the user's
    // data.
    MazeLineUp lineup;
    lineup.mapId = "MazeMap7";
    lineup.monsters.characters.push_back({1, 0, "mon_golem"});
    // The targets are listed in the order in which the steps must cut them out.
    const struct {
        const char* key;
        std::function<void()> show;
        std::vector<engine::GameObject*> targets;
    } cases[] = {
        {"Key_Maze",
         [&] { maze.Set(lineup); },
         {maze.GetGameObject().Find("ClickAreas"), maze.GetGameObject().Find("Button_Ready")}},
        {"Key_Theme",
         [&] { theatre.Set(true); },
         {theatre.GetGameObject().Find("Buttons/Button_Story"), theatre.GetGameObject().Find("Buttons/Button_Enter")}},
    };
    TutorialManager& manager = TutorialManager::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.show();
        // Waits for both, since a current tutorial may be set before it has begun to play.
        ASSERT_TRUE(
            RunUntil(64, [&] { return manager.CurTutorial.Get() != nullptr && manager.CurTutorial->isPlaying; }));
        // A tutorial done is destroyed: held by reference.
        const engine::Ref<Tutorial> tutorial = manager.CurTutorial;
        EXPECT_EQ(tutorial->tutorialID, c.key);
        // Each line waits for a tap; every step cuts out one of the panel's controls in turn.
        std::vector<engine::GameObject*> cut;
        // The condition also drives the tutorial: in each frame it notes the control being cut out
        // and taps the story on. The limit of 600 frames ends a tutorial that hangs.
        ASSERT_TRUE(RunUntil(600, [&] {
            // The reference turns null once the finished tutorial is destroyed, and the loop may
            // still run for some frames after that.
            auto* step =
                tutorial.Get() != nullptr ? dynamic_cast<TutorialStep_Focus*>(tutorial->Get_CurrentStep()) : nullptr;
            engine::RectTransform* target = step != nullptr && step->isPlaying ? step->rt_target.Get() : nullptr;
            // A target stays the same for many frames and is noted only when it changes.
            // ClickAreas for 40 frames and then Button_Ready gives two entries, not 41.
            if (target != nullptr && (cut.empty() || cut.back() != &target->GetGameObject())) {
                cut.push_back(&target->GetGameObject());
            }
            if (engine::StoryEngine::IsInitialized() && engine::StoryEngine::IsWaitingForInput()) {
                engine::StoryEngine::Continue();
            }
            // The manager can stop before the story runtime has shut down, so both must be
            // finished before the next case.
            return !manager.isPlaying && !engine::StoryEngine::IsInitialized();
        }));
        EXPECT_EQ(cut, c.targets);
        // This saved state is what keeps the second showing silent.
        EXPECT_TRUE(LocalSaveDataManager::Instance().Get_TutorialState(c.key));
        // The next showing plays nothing.
        c.show();
        StepFor(0.5);
        EXPECT_FALSE(manager.isPlaying);
        UIPanel::CloseAllOpenPanel();
        StepFor(0.5);
    }
    TutorialManager::Instance().Destroy();
}

TEST_F(LobbyHubTest, TheLobbyIsDrawnThroughTheMainCameraSoTheMaskTakesItsPressesButInTheCutOut) {
    RegisterTutorialSystem();
    Lobby& lobby = LoadLobby();
    StepFor(2.0);
    // The mask's canvas is drawn through the story runtime's UI camera, after the main one.
    auto& uiCameraObject = engine::GameObject::Create(engine::StoryEngine::kUiCameraName);
    uiCameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& uiCamera = uiCameraObject.AddComponent<engine::Camera>();
    uiCamera.orthographicSize = 5.4f;
    uiCamera.depth = 1.0f;
    engine::Canvas* canvas = engine::Canvas::Of(lobby.GetGameObject());
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    EXPECT_EQ(canvas->EventCamera(), engine::Camera::Main());

    engine::GameObject* adventure = lobby.GetGameObject().Find("Buttons/Button_Adventure");
    engine::GameObject* story = lobby.GetGameObject().Find("Buttons/Button_Story");
    ASSERT_NE(adventure, nullptr);
    ASSERT_NE(story, nullptr);
    int adventures = 0;
    int stories = 0;
    // The counters are added to what the buttons already do, so a tap that gets through also runs
    // the button's own action.
    adventure->GetComponent<engine::Button>()->onClick.Add([&adventures] { ++adventures; });
    story->GetComponent<engine::Button>()->onClick.Add([&stories] { ++stories; });
    // Posts a real press at the button's place on the screen. Invoking onClick directly would
    // bypass the mask and prove nothing.
    auto tap = [this](engine::GameObject& object) {
        const engine::Vector2 at = engine::UiSpace::ScreenCenterOf(engine::RectTransform::Of(object));
        engine::Input::Post(engine::InputEvent::PointerDown(at));
        engine::Input::Post(engine::InputEvent::PointerUp(at));
        Step();
    };

    UI_Hole& mask = *UI_Hole::Instance();
    mask.Open();
    mask.Set(engine::RectTransform::Of(*adventure), {0.0f, 0.0f}, true, "", 20.0f, UI_Hole::TextDirection::Right);
    StepFor(0.5);
    tap(*story);
    EXPECT_EQ(stories, 0) << "outside the cut-out";
    tap(*adventure);
    EXPECT_EQ(adventures, 1) << "inside the cut-out";
    // The tap on the adventure button got through and may have opened a screen over the story
    // button.
    UIPanel::CloseAllOpenPanel();
    StepFor(0.5);
    mask.Close();
    // No wait after Close: the mask must let presses through at once, even if it is still fading.
    tap(*story);
    EXPECT_EQ(stories, 1) << "with the mask closed";
}

TEST_F(LobbyHubTest, TheMarkersFollowTheNewCharactersAndTheMail) {
    Lobby& lobby = LoadLobby();
    auto& user = Find<Lobby_UserData>();
    EXPECT_FALSE(lobby.characterAlram->ActiveSelf());
    EXPECT_FALSE(user.image_mailon->ActiveSelf());
    User().new_characters.push_back("hero_cinder");
    // The list of new characters is a plain container that tells nobody of a change, so the marker
    // needs this refresh. The mail below announces its own.
    lobby.SetOnUI();
    EXPECT_TRUE(lobby.characterAlram->ActiveSelf());
    User().maildata.Add(std::make_shared<MailData>());
    EXPECT_TRUE(user.image_mailon->ActiveSelf());
}

TEST_F(LobbyHubTest, TheBackgroundOfTheRowInUseShowsAndOneWithoutPictureKeepsTheLast) {
    Lobby& lobby = LoadLobby();
    EXPECT_EQ(lobby.background->sprite, nullptr);
    User().current_background.value("bg_meadow");
    // No step since the change: the lobby listens to the value and swaps the picture at once.
    ASSERT_NE(lobby.background->sprite, nullptr);
    const engine::SpritePtr meadow = lobby.background->sprite;
    EXPECT_EQ(meadow, Sprite("GUI/Lobby/Background/bg_meadow.png"));
    User().current_background.value("bg_plain");
    // bg_plain has no picture, so the sprite of bg_meadow stays instead of turning null.
    EXPECT_EQ(lobby.background->sprite, meadow);
}

TEST_F(LobbyHubTest, EachChangeOfEXPAtTheNeedStartsOneLevelUpCheck) {
    int checks = 0;
    // Only counts and raises no level, so the need stays at 900 for the player's level 3. That is
    // why 950 starts a second check, while 899 starts none.
    BattleResultHooks::SetLevelUpCheck([&checks] { ++checks; });
    LoadLobby();
    User().exp.value(899);
    EXPECT_EQ(checks, 0);
    User().exp.value(900);
    EXPECT_EQ(checks, 1);
    User().exp.value(950);
    EXPECT_EQ(checks, 2);
}

TEST_F(LobbyHubTest, TheBackKeyClosesTheTopPanelUnlessTheOverlayADialogOrAHoldingBlockIsUp) {
    LoadLobby();
    auto& map = Find<UIPanel_StageSelection>();
    auto& menu = Find<UIPanel_Menu>();
    // Opened before the menu, so that the menu is the top panel and the one a back key would
    // close.
    map.Set(pt::Adv, true, nullptr);
    menu.Open();
    StepFor(0.5);
    ASSERT_TRUE(menu.IsOpen());  // the map waits under it

    // The overlay is up as long as the ticket is out, so the key is pressed before it is returned.
    const std::string ticket = UINetworkLoadScreen::Instance()->IssueTicket();
    PressBack();
    UINetworkLoadScreen::Instance()->ReturnTicket(ticket);
    MessageBox::Instance()->AddSystemMessage(pt::NotEnoughWealth, nullptr);
    Step();
    ASSERT_TRUE(DialogReader::IsShowing());
    PressBack();
    // Succeeds only if the dialog is still there, so it also shows that the back key did not
    // dismiss it.
    ASSERT_TRUE(DialogReader::Answer(true));
    Step();
    auto& result = Find<UIPopup_QuickClear>();
    ASSERT_TRUE(result.disablebackbutton);
    // Opened and closed without a fade, so the block is fully up during the press and gone right
    // after it.
    result.ImmediateltyOpen();
    PressBack();
    result.ImmediateltyClose();
    StepFor(0.5);
    // One check for all three blocked presses; had any of them got through, the menu would be
    // closed by now.
    EXPECT_TRUE(menu.IsOpen());

    // With nothing in the way, one press closes the menu alone and leaves the map under it open.
    PressBack();
    StepFor(0.5);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_TRUE(map.IsOpen());
}

}  // namespace
}  // namespace plumvale::test
