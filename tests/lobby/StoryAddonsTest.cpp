// The game's pieces inside the story runtime: the skeleton actors, the spawned particle effect,
// the script-ending button with its skip question, the tap pointer's blink and the script button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/story/StoryEngine.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "lobby/MyClickUI.h"
#include "lobby/MyScriptableButton.h"
#include "lobby/Nani.h"
#include "lobby/NaniParticle.h"
#include "lobby/NaninovelSpine.h"
#include "net/LoadTicketCounter.h"
#include "tests/lobby/StoryGameFixture.h"

namespace plumvale::test {
namespace {

using engine::StoryEngine;

// "Wave" is an animation and "Smile" is both a skin and an animation, so the two lines show which
// is looked up first. A UI actor and a scene actor run side by side because they use different
// skeleton components.
TEST_F(StoryGameTest, AnAppearanceNamesASkinBeforeAnAnimation) {
    // Each printed line marks that the commands before it have run, and it holds the script until
    // Continue, so the state can be inspected between the two appearances.
    Start({{"Look",
            "@actor Guide appearance:Wave\n@actor GuideScene appearance:Wave\nA: one\n"
            "@actor Guide appearance:Smile\n@actor GuideScene appearance:Smile\nA: two"}});
    PlayScript("Look");
    ASSERT_TRUE(RunUntil(8, [] { return PrintedTexts().size() == 1; }));
    auto* ui = StoryEngine::FindActor("Guide")->GetComponentInChildren<engine::SkeletonGraphic>(true);
    auto* scene = StoryEngine::FindActor("GuideScene")->GetComponentInChildren<engine::SkeletonRenderer>(true);
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(scene, nullptr);
    // The UI actor's canvas renders through the runtime's UI camera, behind the printer.
    Step(2);
    engine::Canvas* canvas = ui->GetGameObject().GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, engine::CanvasRenderMode::ScreenCamera);
    EXPECT_EQ(canvas->worldCamera.Get(), StoryEngine::UiCamera());
    EXPECT_EQ(canvas->sortingOrder, -1);
    EXPECT_EQ(canvas->GetGameObject().Layer(), engine::Layers::kUi);
    // "Wave" matches no skin, so the skin stays at its default and the name is played as a looping
    // animation.
    for (engine::SkeletonAnimation* state : {&ui->State(), &scene->State()}) {
        EXPECT_EQ(state->Skin(), "default");
        ASSERT_NE(state->Current(), nullptr);
        EXPECT_EQ(state->Current()->animation, "Wave");
        EXPECT_TRUE(state->Current()->loop);
    }
    StoryEngine::Continue();
    ASSERT_TRUE(RunUntil(8, [] { return PrintedTexts().size() == 2; }));
    // "Smile" is a skin and an animation: the skin.
    for (engine::SkeletonAnimation* state : {&ui->State(), &scene->State()}) {
        EXPECT_EQ(state->Skin(), "Smile");
        // Choosing the skin leaves the running animation alone; had "Smile" been taken as an
        // animation, it would be the current one here.
        EXPECT_EQ(state->Current()->animation, "Wave");
    }
}

// The component is added without a resource key, so each of the three handlers has to log and
// return early.
TEST_F(StoryGameTest, AnActorWithoutASkeletonLogsEveryHandlerAndDoesNothing) {
    engine::GameObject& object = engine::GameObject::Create("Nameless");
    object.AddComponent<engine::SkeletonRenderer>();
    NaninovelSpine& actor = object.AddComponent<NaninovelSpine>();
    ExpectError("empty resourcekey");
    engine::LogCapture log;
    actor.OnChangedVisibility(false);
    actor.ChangeAppearance("Smile");
    actor.TintColorChanged(engine::Color::White());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "empty resourcekey"), 3u);
    // The first handler was told to hide the actor, so an object that is still active shows that
    // it did nothing.
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_FALSE(object.GetComponent<engine::SkeletonRenderer>()->IsLoaded());
}

// Coordinates left out count as 0: no parameters give (0, 0), 1.5 alone gives (1.5, 0), and
// -2,3.25 sets both.
TEST_F(StoryGameTest, SpawnParametersPlaceTheEffectBeforeTheBackgroundsAndDespawnParametersFail) {
    struct Case {
        const char* line;
        float x, y;
    };
    const Case cases[] = {{"@spawn Sparkles", 0.0f, 0.0f},
                          {"@spawn Sparkles params:1.5", 1.5f, 0.0f},
                          {"@spawn Sparkles params:-2,3.25", -2.0f, 3.25f}};
    std::vector<std::pair<std::string, std::string>> scripts;
    // All scripts are handed over in one Start, so each case gets its own name, from Spawn0 to
    // Spawn2, and is played by it later.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        scripts.push_back({"Spawn" + std::to_string(i), std::string(cases[i].line) + "\nA: placed"});
    }
    scripts.push_back({"Despawn", "@spawn Sparkles\n@despawn Sparkles params:1\nA: never"});
    Start(scripts);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        PlayScript("Spawn" + std::to_string(i));
        ASSERT_TRUE(RunUntil(8, [] { return !PrintedTexts().empty(); })) << cases[i].line;
        engine::GameObject* spawned = StoryEngine::FindSpawned("Sparkles");
        ASSERT_NE(spawned, nullptr);
        ASSERT_NE(spawned->GetComponent<NaniParticle>(), nullptr);
        const engine::Vector3 at = spawned->GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, cases[i].x) << cases[i].line;
        EXPECT_FLOAT_EQ(at.y, cases[i].y) << cases[i].line;
        // The depth does not come from the parameters; it lies one unit below the background
        // offset in each case.
        EXPECT_FLOAT_EQ(at.z, StoryEngine::BackgroundDepthOffset() - 1.0f) << cases[i].line;
    }
    ExpectError("destroy parameters are not implemented");
    PlayScript("Despawn");
    ASSERT_TRUE(RunUntil(8, [] { return !StoryEngine::IsPlaying(); }));
    // The failing despawn ends the script before its last line, so "never" is not printed.
    EXPECT_TRUE(PrintedTexts().empty());
}

// Both questions share one popup and differ in the title. "No" must leave the script able to
// continue, while "Yes" must end the runtime with a single stop.
TEST_F(StoryGameTest, TheSkipQuestionAndTheEndButton) {
    Start({{"Long", "A: one\nA: two\nA: three"}});
    MyScriptableButton& end = *StoryEngine::GetUI<MyScriptableButton>();
    EXPECT_FALSE(end.GetGameObject().ActiveSelf());
    int stops = 0;
    StoryEngine::AddStopListener([&](const std::string&) { ++stops; });
    PlayScript("Long");

    // "No" plays on.
    end.OnButtonSkip();
    EXPECT_TRUE(end.IsPopupShown());
    EXPECT_EQ(end.title->text, engine::Localization::GetTranslation("UI_Lobby/Title_SkipStory"));
    end.OnNoButtonClick();
    EXPECT_FALSE(end.IsPopupShown());
    StoryEngine::Continue();
    // A second text after Continue proves that the script is still running, beyond the popup
    // having closed.
    ASSERT_TRUE(RunUntil(8, [] { return PrintedTexts().size() == 2; }));
    EXPECT_TRUE(StoryEngine::IsPlaying());
    EXPECT_EQ(stops, 0);

    // The tutorial's question; "Yes" stops once and ends the runtime.
    end.OnButtonTutorialSkip();
    EXPECT_EQ(end.title->text, engine::Localization::GetTranslation("MessageBox/Title_SkipTutorial"));
    end.OnYesButtonClick();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(StoryEngine::IsInitialized());
    Step(2);
    // Counted again two frames later, because the end of the runtime must not report a second
    // stop.
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(StoryEngine::IsPlaying());
}

TEST_F(StoryGameTest, TheEndButtonShowsAfterEveryStopAndAClickEndsTheRuntime) {
    Start({{"Short", "A: one"}});
    MyScriptableButton& end = *StoryEngine::GetUI<MyScriptableButton>();
    int clicked = 0;
    end.OnButtonClicked.Add([&] { ++clicked; });
    for (int run = 0; run < 2; ++run) {
        // Hidden by hand before each run; otherwise the second pass would succeed on the
        // visibility left by the first stop.
        end.GetGameObject().SetActive(false);
        PlayScript("Short");
        StoryEngine::Continue();
        ASSERT_TRUE(RunUntil(8, [] { return !StoryEngine::IsPlaying(); }));
        EXPECT_TRUE(end.GetGameObject().ActiveSelf()) << run;
    }
    // This time the click comes without a Continue, through the button's own event, so it has to
    // reach both the listener and the code that ends the runtime.
    PlayScript("Short");
    end.button->onClick.Invoke();
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(StoryEngine::IsInitialized());
}

TEST_F(StoryGameTest, ASecondPlacementOfThePointerKeepsOneBlinkAtTheSecondPlace) {
    auto hole = UseHole();
    Start({});
    // Frames of 0.01 s are fine enough to look on either side of a sprite change; a coarse step
    // could jump over it.
    SetFrameStep(0.01);
    MyClickUI& pointer = *StoryEngine::GetUI<MyClickUI>();
    ASSERT_EQ(pointer.sprites_click.size(), 2u);
    pointer.Show();
    pointer.OnShowOn(0.0f, 0.0f);
    const engine::Vector2 first = pointer.rt()->AnchoredPosition();
    StepFor(0.1);
    // Placed again 0.1 s into the first blink, so two routines running at once would be 0.1 s
    // apart and could be told from one.
    pointer.OnShowOn(30.0f, 0.0f);
    EXPECT_FLOAT_EQ(pointer.rt()->AnchoredPosition().x, first.x + 30.0f);
    // A routine of the first placement would show frame 1 at 0.15 s from here.
    StepFor(0.2);
    // A frame lasts 0.25 s. The second placement's routine is at 0.2 s and still shows frame 0;
    // the next check, at 0.3 s, is past the change.
    EXPECT_EQ(pointer.image_click->sprite, pointer.sprites_click[0]);
    StepFor(0.1);
    EXPECT_EQ(pointer.image_click->sprite, pointer.sprites_click[1]);
    // Hiding leaves it blinking; OnShowOff stops it.
    pointer.Hide();
    EXPECT_TRUE(pointer.IsBlinking());
    pointer.OnShowOff();
    EXPECT_FALSE(pointer.IsBlinking());
}

// The scripts are just written to the game files and Start is not called, so the click itself has
// to get the script playing.
TEST_F(StoryGameTest, AScriptButtonPlaysItsScriptWithoutTheOverlay) {
    WriteScripts({{"Button", "A: pressed"}}, GameFiles());
    Nani& button = engine::GameObject::Create("Nani").AddComponent<Nani>();
    button.naniScript = "Button";
    button.OnClick();
    ASSERT_TRUE(RunUntil(16, [&] { return button.LastPlay().IsDone(); }));
    // IsDone alone would also hold for a play that failed, so success is checked separately.
    EXPECT_TRUE(button.LastPlay().IsCompletedSuccessfully());
    EXPECT_EQ(PrintedTexts(), std::vector<std::string>{"pressed"});
    // No load ticket may be left open once the play is done.
    EXPECT_EQ(LoadTicketCounter::Instance().TicketCount(), 0u);
}

}  // namespace
}  // namespace plumvale::test
