// The client program's tutorial actions: the tap at the cut-out and the lines that report a
// tutorial's run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/client/ClientActions.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/lobby/TutorialFixture.h"

namespace plumvale::client {
// Plays a tutorial of one button step and drives it through the client's tutorial action group,
// made by the factory declared here. Watch compares the tutorial's state between calls and reports
// changes through the context's print function, which the fixture collects as lines. Perform with
// the verb "hole" taps the cut-out, or answers NotYet while there is none.
std::unique_ptr<ActionGroup> MakeTutorialActions();
}  // namespace plumvale::client

namespace plumvale::test {
namespace {

class TutorialActionsTest : public TutorialTest {
protected:
    // The base set-up comes first because the canvas is changed here. A main camera must exist by
    // then, as its pointer is dereferenced.
    void SetUp() override {
        TutorialTest::SetUp();
        engine::UiEventSystem::Start();
        // The controls are drawn through the main camera, as the game's canvases are.
        canvas->renderMode = engine::CanvasRenderMode::ScreenCamera;
        canvas->worldCamera = *engine::Camera::Main();
        canvas->SyncToScreen();
        context.print = [this](const std::string& line) { lines.push_back(line); };
        group = client::MakeTutorialActions();
    }

    client::Outcome::Kind Hole() {
        client::ScriptAction action;
        action.verb = "hole";
        return group->Perform(action, context).kind;
    }

    client::ActionContext context;
    std::unique_ptr<client::ActionGroup> group;
    std::vector<std::string> lines;
};

TEST_F(TutorialActionsTest, TheHoleActionTapsTheCutOutAndTheRunIsToldStepByStep) {
    Catalogue({{"Tut_Story", StepScript(1)}});
    MakeTutorial("Key_Story", "Tut_Story");
    ButtonStep("Key_Story", 0);
    EXPECT_EQ(Hole(), client::Outcome::Kind::NotYet) << "no cut-out yet";
    Manager().StartTutorial("Key_Story");
    // Watch runs before the tap, so the step is reported before the tap that completes it. NotYet
    // just means another try.
    ASSERT_TRUE(RunUntil(64, [&] {
        group->Watch(context);
        return Hole() == client::Outcome::Kind::Done;
    }));
    ASSERT_TRUE(RunUntil(64, [&] {
        group->Watch(context);
        return !Manager().isPlaying;
    }));
    group->Watch(context);
    // The exact list also shows that the early NotYet attempt printed nothing and that the extra
    // Watch repeated no line.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "tutorial: \"Key_Story\" starts (script \"Tut_Story\"); MainTutorialNum 1",
                         "tutorial: step Step_Key_Story_0 (stepNum 0) plays; cut-out (0, 0) 205 x 105",
                         "tutorial: tapped the cut-out (0, 0) 205 x 105",
                         "tutorial: step Step_Key_Story_0 (stepNum 0) completed",
                         "tutorial: \"Key_Story\" cleared; MainTutorialNum 1",
                     }));
    EXPECT_EQ(client::TutorialMaskState(), "Close");
}

}  // namespace
}  // namespace plumvale::test
