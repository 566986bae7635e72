// The tutorial manager and the tutorial runs: sub tutorials once per device, the main tutorials'
// roster, failed starts, one tutorial at a time, the steps' order and the orientation watcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/Services.h"
#include "tests/lobby/TutorialFixture.h"
#include "ui/AudioFXManager.h"
#include "ui/BGMManager.h"
#include "ui/LobbyHub.h"
#include "ui/UINetworkLoadScreen.h"

namespace plumvale::test {
namespace {

/// A lobby that records its main canvas being opened.
class RecordingLobbyHub final : public LobbyHub {
public:
    // The failed-start test reads this to see whether the lobby was given back; the other
    // overrides are empty and leave no trace.
    int mainCanvasOpened = 0;
    void ShowCurPanelName(std::string_view) override {}
    void SetOnBackButton() override {}
    void SetLobby() override {}
    void OpenMainCanvas() override { ++mainCanvasOpened; }
};

/// A step that counts its refreshes.
class CountingStep final : public TutorialStep {
public:
    // Counted in place of placing the mask, so the orientation test sees only how often the
    // watcher calls.
    int refreshes = 0;
    void RefreshGraphic() override { ++refreshes; }
};

using TutorialManagerTest = TutorialTest;

// Follows one sub tutorial from start to destruction: overlay up, script playing, step waiting,
// button pressed, script stopped. The flag is checked on both sides of the press, because a
// tutorial broken off halfway must remain playable.
TEST_F(TutorialManagerTest, ASubTutorialPlaysOnceAndStoresItsFlagOnlyAtItsScriptsStop) {
    Catalogue({{"Tut_Story", StepScript(1)}});
    Tutorial& tutorial = MakeTutorial("Key_Story", "Tut_Story");
    TutorialStep_Event& step = ButtonStep("Key_Story", 0);
    // The tutorial is destroyed during the test; the Ref then reads null, where the plain
    // reference would dangle.
    engine::Ref<Tutorial> ref(tutorial);
    LocalSaveDataManager::Instance().Set_BGMVolume(0.5f);
    LocalSaveDataManager::Instance().Set_AudioFXVolume(0.75f);
    // Effects are switched off although 0.75 is stored, so the 0 expected below shows that the
    // switch wins over the stored volume.
    AudioFXManager::Instance()->SetIsOn(false);

    Manager().StartTutorial("Key_Story");
    EXPECT_TRUE(Manager().isPlaying);
    EXPECT_EQ(Manager().CurTutorial.Get(), &tutorial);
    EXPECT_TRUE(UINetworkLoadScreen::Instance()->isOpen()) << "the overlay holds until the script plays";

    ASSERT_TRUE(UntilPlaying(tutorial));
    // At the script's start: the mask dark without a hole, the ticket back, the stored volumes.
    EXPECT_TRUE(Hole().isOn);
    EXPECT_EQ(Hole().rt_hole->SizeDelta().x, 0.0f);
    EXPECT_FALSE(UINetworkLoadScreen::Instance()->isOpen());
    // The music switch is not set by this test, so the expected volume follows whatever state it
    // is in.
    EXPECT_FLOAT_EQ(engine::StoryEngine::MusicVolume(), BGMManager::Instance()->IsOn() ? 0.5f : 0.0f);
    EXPECT_FLOAT_EQ(engine::StoryEngine::EffectVolume(), 0.0f) << "effects are off";

    // The script plays before it reaches its first command, so the step's own start needs a
    // separate wait.
    ASSERT_TRUE(RunUntil(16, [&] { return step.isPlaying; }));
    EXPECT_FALSE(LocalSaveDataManager::Instance().Get_TutorialState("Key_Story")) << "not before the stop";
    step.button->Press();
    ASSERT_TRUE(SettleIdle());
    EXPECT_TRUE(LocalSaveDataManager::Instance().Get_TutorialState("Key_Story"));
    EXPECT_EQ(Manager().CurTutorial.Get(), nullptr);
    EXPECT_FALSE(Hole().isOn);
    // The clear only requests the destruction; the object is gone after the next frame.
    Step(1);
    EXPECT_EQ(ref.Get(), nullptr) << "a cleared tutorial is destroyed";
    EXPECT_EQ(Manager().MainTutorialNum, 1) << "a sub tutorial is no main one";

    // The next opening plays nothing, even with a fresh tutorial in the scene.
    MakeTutorial("Key_Story", "Tut_Story");
    // With tutorial and step present again, only the stored flag can be what keeps it from
    // starting.
    ButtonStep("Key_Story", 0);
    Manager().StartTutorial("Key_Story");
    EXPECT_FALSE(Manager().isPlaying);
}

TEST_F(TutorialManagerTest, KeysDoneOrMissingStartNothing) {
    Catalogue({{"Tut_Maze", StepScript(1)}});
    MakeTutorial("Key_Maze", "Tut_Maze");
    ButtonStep("Key_Maze", 0);
    LocalSaveDataManager::Instance().Set_TutorialState("Key_Maze", true);
    // Two different reasons to refuse: Key_Maze has a tutorial but its flag is set, while
    // Key_Theme has no tutorial in the scene.
    for (const char* key : {"Key_Maze", "Key_Theme"}) {
        Manager().StartTutorial(key);
        EXPECT_FALSE(Manager().isPlaying) << key;
        EXPECT_EQ(Manager().CurTutorial.Get(), nullptr) << key;
    }
}

TEST_F(TutorialManagerTest, AFailedStartLeavesTheOverlayDownTheManagerIdleAndNoFlag) {
    struct Case {
        const char* id;
        bool main;
    };
    for (const char* fragment : {"Cannot load StoryScripts/Missing.txt", "StoryEngine: no story script",
                                 "(script \"Missing\") did not start"}) {
        // Announced ahead of the loop, since the errors are logged while the cases run.
        ExpectError(fragment);
    }
    for (const Case c : {Case{"Key_Story", false}, Case{"Main1", true}}) {
        SCOPED_TRACE(c.id);
        Catalogue({});  // no script: it cannot start
        RecordingLobbyHub& hub = engine::GameObject::Create("Lobby").AddComponent<RecordingLobbyHub>();
        MakeTutorial(c.id, "Missing");
        ButtonStep(c.id, 0);
        if (c.main) {
            Manager().StartMainTutorial(1);
        } else {
            Manager().StartTutorial(c.id);
        }
        // The start fails some frames later rather than in the call, so the checks wait until the
        // manager is idle and the story runtime is gone.
        ASSERT_TRUE(SettleIdle());
        EXPECT_FALSE(UINetworkLoadScreen::Instance()->isOpen());
        EXPECT_EQ(Manager().CurTutorial.Get(), nullptr);
        // A stored flag would block later openings, so a start that failed must not leave one.
        EXPECT_FALSE(LocalSaveDataManager::Instance().Get_TutorialState(c.id));
        EXPECT_EQ(Manager().MainTutorialNum, 1);
        EXPECT_EQ(hub.mainCanvasOpened, c.main ? 1 : 0) << "the first main tutorial gives the lobby back";
        // A failed tutorial is not cleared and stays in the scene, so it is removed by hand,
        // inactive ones included, before the next case makes its own.
        for (Tutorial* t : engine::Engine::Current().FindObjectsOfType<Tutorial>(true))
            engine::Destroy(t->GetGameObject());
        engine::Destroy(hub.GetGameObject());
        Step(1);
    }
}

TEST_F(TutorialManagerTest, NothingStartsWhileATutorialPlays) {
    Catalogue({{"Tut_A", StepScript(1)}, {"Tut_B", StepScript(1)}, {"Tut_C", StepScript(1)}, {"Tut_M", StepScript(1)}});
    // The order of creation matters: Key_Character stands before the playing Key_Story in the
    // scene and Key_Theme after it, so a search that ends early or runs on past the current one is
    // caught either way.
    for (const auto& [id, script] : std::vector<std::pair<std::string, std::string>>{
             {"Key_Character", "Tut_A"}, {"Key_Story", "Tut_B"}, {"Key_Theme", "Tut_C"}, {"Main1", "Tut_M"}}) {
        MakeTutorial(id, script);
        ButtonStep(id, 0);
    }
    Manager().StartTutorial("Key_Story");
    Tutorial* story = Manager().CurTutorial.Get();
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(UntilPlaying(*story));
    // Emptied so that a roster handed out by the refused main tutorial would show.
    User().characters.clear();
    Manager().StartTutorial("Key_Character");  // earlier in the scene
    Manager().StartTutorial("Key_Theme");      // later
    Manager().StartMainTutorial(1);            // a main one
    // A few frames give a wrongly accepted start time to replace the playing script.
    Step(4);
    EXPECT_EQ(Manager().CurTutorial.Get(), story);
    EXPECT_EQ(engine::StoryEngine::PlayingScript(), "Tut_B");
    EXPECT_TRUE(User().characters.empty()) << "the main tutorial's roster is not given either";
}

TEST_F(TutorialManagerTest, SubTutorialsSkipMainOnesHoldInactiveOnesAndTheDoneOnesGoAtTheLobby) {
    Catalogue({{"Tut_S", StepScript(1)}});
    MakeTutorial("Main1", "Tut_M");
    Tutorial& story = MakeTutorial("Key_Story", "Tut_S", false);
    Tutorial& maze = MakeTutorial("Key_Maze", "Tut_Z");
    ButtonStep("Key_Story", 0);
    LocalSaveDataManager::Instance().Set_TutorialState("Key_Maze", true);

    // Each entry pairs a tutorial with its done flag. Main1 is left out, which makes two entries,
    // and the inactive Key_Story is still listed, in scene order before Key_Maze.
    const TutorialManager::SubTutorialMap& map = Manager().subTutorials();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0].first.Get(), &story);
    EXPECT_FALSE(map[0].second);
    EXPECT_EQ(map[1].first.Get(), &maze);
    EXPECT_TRUE(map[1].second);

    engine::Ref<Tutorial> storyRef(story);
    engine::Ref<Tutorial> mazeRef(maze);
    // Does two things at once: tutorials already done are destroyed, and the others get the
    // manager attached to their clear.
    Manager().ChecknSetSubTutorials();
    Step(1);
    EXPECT_EQ(mazeRef.Get(), nullptr) << "done: destroyed";
    ASSERT_NE(storyRef.Get(), nullptr);
    // Hooked: its clear reaches the manager, which destroys it.
    storyRef->CompleteTutorial();
    // CompleteTutorial was called with no script running, so the destruction seen here comes from
    // the hooked clear alone.
    Step(1);
    EXPECT_EQ(storyRef.Get(), nullptr);
}

TEST_F(TutorialManagerTest, MainTutorialsSetTheRosterStopTheMusicAndCountWhenCleared) {
    const auto settings = Settings();
    struct Case {
        int num;
        std::vector<std::string> roster;  ///< empty: unchanged
        bool starts;
    };
    // Differs from both rosters the cases can set, so an unchanged list can be told from a
    // replaced one.
    const std::vector<std::string> before{"hero_quill", "hero_nettle"};
    // Numbers 0 and 4 lie just outside the valid 1 to 3 and change nothing. Of the valid ones, 1
    // gives the settings' whole roster, 2 keeps the player's characters and 3 leaves the
    // representative alone.
    for (const Case& c : {Case{0, {}, false}, Case{4, {}, false}, Case{1, settings->roster, true}, Case{2, {}, true},
                          Case{3, {settings->representCharacter}, true}}) {
        SCOPED_TRACE(c.num);
        Catalogue({{"Tut_Main", StepScript(1)}});
        // Both singletons outlive a case; without this the main tutorial count would carry over,
        // and the check for 1 below would fail after the first cleared case.
        TutorialManager::Instance().Destroy();
        User().Destroy();
        for (const std::string& id : before) User().characters.push_back(std::make_shared<CharacterSettingData>(id));
        User().represent_character.value(std::string("hero_quill"));
        // Something must be playing beforehand, or the check that the music stopped would pass for
        // nothing.
        BGMManager::Instance()->Play(engine::SoundClip{"lobby.wav", std::make_shared<engine::AudioClip>()});
        Tutorial& tutorial = MakeTutorial("Main" + std::to_string(c.num), "Tut_Main");
        TutorialStep_Event& step = ButtonStep(tutorial.tutorialID, 0);
        EXPECT_EQ(Manager().MainTutorialNum, 1);

        Manager().StartMainTutorial(c.num);
        EXPECT_EQ(Manager().isPlaying, c.starts);
        std::vector<std::string> ids;
        for (const auto& record : User().characters) {
            ids.push_back(record->id);
            // Records kept from before and records given by the tutorial must look alike: level 0
            // throughout, the basic costume and two artifact slots holding -1.
            EXPECT_EQ(record->affinity_level, 0);
            EXPECT_EQ(record->activeskill_level, 0);
            EXPECT_EQ(record->characterpiece_level, 0);
            EXPECT_EQ(record->cur_costume, "Basic");
            EXPECT_EQ(record->artifactinfo, (std::vector<std::int32_t>{-1, -1}));
        }
        EXPECT_EQ(ids, c.roster.empty() ? before : c.roster);
        EXPECT_EQ(User().represent_character.value(), c.num == 1 ? settings->representCharacter : "hero_quill");
        // Checked right after the call and for refused numbers too, so the music goes on for 0, 2,
        // 3 and 4.
        EXPECT_EQ(BGMManager::Instance()->Source().IsPlaying(), c.num != 1) << "only the first stops the music";
        if (c.starts) {
            ASSERT_TRUE(UntilPlaying(tutorial));
            ASSERT_TRUE(RunUntil(16, [&] { return step.isPlaying; }));
            step.button->Press();
            ASSERT_TRUE(SettleIdle());
            // The count rises by one from 1 whichever tutorial was cleared, so case 3 also ends at
            // 2 and not at 4.
            EXPECT_EQ(Manager().MainTutorialNum, 2) << "cleared while playing";
        }
        for (Tutorial* t : engine::Engine::Current().FindObjectsOfType<Tutorial>(true))
            engine::Destroy(t->GetGameObject());
        Step(1);
    }
}

TEST_F(TutorialManagerTest, TheSettingsHoldTheRepresentativeAndTheShopGridsIds) {
    const auto settings = Settings();
    // The fixed ids of the tutorial battle's shop grid (the battle scene's "custombuylist"); its
    // letter-digit texts name no character.
    std::ifstream sceneFile(std::string(PLUMVALE_SOURCE_DIR) + "/data/catalogue/Scenes/InGame.json");
    const nlohmann::json scene = nlohmann::json::parse(sceneFile);
    // The representative goes in first and the grid's ids follow; the count below relies on this
    // order when it skips the first element.
    std::vector<std::string> ids{settings->representCharacter};
    for (const nlohmann::json& object : scene.at("objects")) {
        if (object.at("name") != "PanelCharacterBuy") continue;
        for (const nlohmann::json& component : object.at("components")) {
            if (component.at("type") != "PanelCharacterBuy") continue;
            for (const std::string entry : component.at("fields").at("custombuylist")) {
                // Drops the two-character texts and keeps the character ids.
                if (entry.size() > 2) ids.push_back(entry);
            }
        }
    }
    // The set folds repeats, so an id may fill several cells of the grid and still count once.
    EXPECT_EQ(std::set<std::string>(ids.begin() + 1, ids.end()).size(), 2u) << "two fixed ids in the grid";
    for (const std::string& id : ids) {
        // Settings and scene are separate data files; this fails when an id is changed in one and
        // not in the other.
        EXPECT_NE(std::find(settings->roster.begin(), settings->roster.end(), id), settings->roster.end()) << id;
    }
    // Each text breaks one rule: a roster with a single id, a representative who is not in the
    // roster, and an id listed twice.
    for (const char* bad : {R"({"representCharacter": "hero_bramble", "roster": ["hero_bramble"]})",
                            R"({"representCharacter": "hero_willow", "roster": ["a","b","c","d","e","f","g","h"]})",
                            R"({"representCharacter": "a", "roster": ["a","a","c","d","e","f","g","h"]})"}) {
        EXPECT_ANY_THROW(nlohmann::json::parse(bad).get<TutorialSettings>()) << bad;
    }
}

TEST_F(TutorialManagerTest, StepsAreSortedAndOnlyTheCurrentOneAdvancesTheRun) {
    Catalogue({{"Tut_Five", StepScript(5)}});
    Tutorial& tutorial = MakeTutorial("Key_Character", "Tut_Five");
    // Made out of order, with step 4 inactive, so neither creation order nor a search for active
    // objects alone would give the expected list.
    for (int num : {3, 0, 4, 1, 2}) ButtonStep("Key_Character", num, num != 4);
    int clears = 0;
    tutorial.onClear.Add([&](Tutorial&) { ++clears; });
    Manager().StartTutorial("Key_Character");
    ASSERT_TRUE(UntilPlaying(tutorial));
    std::vector<int> order;
    for (const auto& step : tutorial.steps()) order.push_back(step->stepNum);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4})) << "sorted, the inactive one included";

    struct Case {
        int at;
        int reported;
        int after;
    };
    // A report counts only when it names the current step: at 0, a report of 1 is ignored and a
    // report of 0 moves on to 1. At 4, the last of five, the index stays, so it never points past
    // the list.
    for (const Case c : {Case{0, 1, 0}, Case{0, 0, 1}, Case{4, 4, 4}, Case{2, 3, 2}}) {
        // The index is set directly, so the cases do not depend on each other or on the script's
        // progress.
        tutorial.curStep = c.at;
        tutorial.OnCompleteStep(c.reported);
        EXPECT_EQ(tutorial.curStep, c.after) << "at " << c.at << ", step " << c.reported << " reported";
    }
    EXPECT_TRUE(Manager().isPlaying) << "the last step's completion does not end the run";

    // The run ends at the script's stop: mask closed, runtime gone, step stopped, one clear.
    tutorial.curStep = 0;
    engine::Ref<Tutorial> ref(tutorial);
    // The checks that follow run without a frame in between: stopping the script clears the
    // tutorial, closes the mask and drops the runtime within this call.
    engine::StoryEngine::Stop();
    EXPECT_EQ(clears, 1);
    EXPECT_FALSE(Hole().isOn);
    EXPECT_FALSE(engine::StoryEngine::IsInitialized());
    EXPECT_FALSE(Manager().isPlaying);
    Step(1);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(engine::Engine::Current().FindObjectsOfType<TutorialStep>(true).empty()) << "its steps went with it";
}

TEST_F(TutorialManagerTest, TheOrientationWatcherRefreshesOnlyInTheScreensLandscape) {
    using engine::DeviceOrientation;
    using engine::ScreenOrientation;
    struct Case {
        DeviceOrientation device;
        int refreshes;  ///< over 2.5 s
    };
    // The screen is fixed to LandscapeLeft, so a device reporting LandscapeRight counts as no
    // match. The matching case refreshes at 0, 1 and 2 s, which makes 3 within 2.5 s.
    for (const Case c : {Case{DeviceOrientation::Unknown, 0}, Case{DeviceOrientation::Portrait, 0},
                         Case{DeviceOrientation::PortraitUpsideDown, 0}, Case{DeviceOrientation::FaceUp, 0},
                         Case{DeviceOrientation::FaceDown, 0}, Case{DeviceOrientation::LandscapeRight, 0},
                         Case{DeviceOrientation::LandscapeLeft, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.device));
        Catalogue({{"Tut_Turn", StepScript(1)}});
        // Set before the start, because the first refresh happens inside StartTutorial.
        engine::Services::SetDevice(std::make_shared<engine::LocalDevice>(
            engine::LocalDevice::Settings{std::nullopt, c.device, ScreenOrientation::LandscapeLeft}));
        Tutorial& tutorial = MakeTutorial("Key_Theme", "Tut_Turn");
        auto& step = engine::GameObject::Create("Step").AddComponent<CountingStep>();
        step.tutorialID = "Key_Theme";
        // Started on the tutorial itself, so no stored flag or manager state plays a part.
        ASSERT_TRUE(tutorial.StartTutorial());
        EXPECT_EQ(step.refreshes, c.refreshes > 0 ? 1 : 0) << "at once";
        StepFor(2.5);
        EXPECT_EQ(step.refreshes, c.refreshes) << "then every 1 s";
        // Nothing completes the step, so the script would wait on into the next case; the runtime
        // is taken down by hand.
        engine::StoryEngine::Destroy();
        engine::Destroy(tutorial.GetGameObject());
        engine::Destroy(step.GetGameObject());
        Step(1);
    }
}

TEST_F(TutorialManagerTest, StepCallsWithoutARunningTutorialDoNothing) {
    TutorialStep_Event& step = ButtonStep("Key_Story", 0);
    int completions = 0;
    // The step is in the scene but belongs to no running tutorial; the callback would reveal a
    // call that reached it all the same.
    step.onComplete = [&](int) { ++completions; };
    Manager().ForceCompleteCurrentStep();
    Manager().ForceCompleteCallNaniCurrentStep();
    TutorialHooks::TutorialManager().CompleteCurrentStep();
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(TutorialHooks::TutorialManager().HasCurrentTutorial());
}

}  // namespace
}  // namespace plumvale::test

namespace plumvale::test {
namespace {

TEST_F(TutorialManagerTest, TheBattleAsksTheRealCurrentStepAndStartsItsMainTutorialThroughTheSceneTutorial) {
    Catalogue({{"Tut_Battle", StepScript(2)}});
    Tutorial& tutorial = MakeTutorial("Main2", "Tut_Battle");
    std::vector<TutorialStep_Focus*> steps;
    // The objects' names matter here, since the battle asks for the current step by name.
    for (const char* name : {"Step_RankUp1", "Step_Refresh1"}) {
        auto& step = engine::GameObject::Create(name).AddComponent<TutorialStep_Focus>();
        step.tutorialID = "Main2";
        // Read before the push, so the steps get the numbers 0 and 1.
        step.stepNum = static_cast<int>(steps.size());
        step.rt_target = engine::RectTransform::Of(MakeButton(std::string("Target_") + name).GetGameObject());
        steps.push_back(&step);
    }
    // Calls go through the interface the battle knows, while the checks look at the manager behind
    // it.
    IBattleTutorial& battle = tutorial;
    battle.StartMainTutorial(2);
    // The number 2 leads to the scene's Main2, which becomes the manager's current tutorial just
    // as if the manager had been asked directly.
    EXPECT_EQ(Manager().CurTutorial.Get(), &tutorial);
    ASSERT_TRUE(UntilPlaying(tutorial));
    ASSERT_TRUE(RunUntil(16, [&] { return steps[0]->isPlaying; }));
    EXPECT_TRUE(battle.IsCurrentStep("Step_RankUp1"));
    EXPECT_FALSE(battle.IsCurrentStep("Step_Refresh1"));
    // Completes the step without touching its target and also releases the script's wait; without
    // the release the second step would never start.
    battle.ForceCompleteCallNaniCurrentStep();
    ASSERT_TRUE(RunUntil(16, [&] { return steps[1]->isPlaying; })) << "completed, and the script went on";
    EXPECT_TRUE(battle.IsCurrentStep("Step_Refresh1"));
}

}  // namespace
}  // namespace plumvale::test
