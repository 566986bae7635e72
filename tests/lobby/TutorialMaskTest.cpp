// The cut-out mask and the steps that place it: the hole's position and size, the help text, the
// dark screen between steps, and the event steps that wait for their controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/InputEvent.h"
#include "engine/text/LanguageSource.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSpace.h"
#include "tests/lobby/TutorialFixture.h"
#include "ui/TweenButton.h"

namespace plumvale::test {
namespace {

// Checks the mask from two sides: its geometry, read from the rectangles of the UI_Hole singleton,
// and its effect on presses, asked through its raycaster or with posted taps. Most tests play a
// step directly with a callback in place of a tutorial, let 0.1 s pass for the hole to grow and
// then look at the mask. The last one runs a script, so that a press travels from the button
// through step and tutorial to the next step. The mask is shared, so tests that need a known state
// set it first.
constexpr float kNear = 1e-3f;

// Adds one English translation to the tutorial fixture, plus helpers that build bare targets and
// steps. The helpers only create; a test that loops destroys what it made before the next case.
class TutorialMaskTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        auto source = std::make_shared<engine::LanguageSource>();
        source->SetTranslation("Tutorial/Help", "English", "Tap here");
        // The source must be added and the language chosen for the key to resolve to "Tap here".
        engine::Localization::AddSource(source);
        engine::Localization::SetCurrentLanguage("English");
    }

    /// A rectangle of `size` at the world position `at` with `pivot`, outside any canvas.
    static engine::RectTransform& Target(engine::Vector2 pivot, engine::Vector2 size = {200.0f, 100.0f},
                                         engine::Vector3 at = {1.0f, 2.0f, 0.0f}) {
        auto& rect = engine::RectTransform::Create("Target");
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.GetGameObject().GetTransform().SetPosition(at);
        return rect;
    }
    static TutorialStep_Text& TextStep() {
        return engine::GameObject::Create("Step").AddComponent<TutorialStep_Text>();
    }
    /// The screen point of the hole's centre.
    static engine::Vector2 HoleCentre() { return engine::UiSpace::ScreenCenterOf(*Hole().rt_hole); }
    // Asks the mask's own raycaster, so buttons on the game's canvas do not count as hits.
    static bool MaskHitAt(engine::Vector2 screen) { return !Hole().raycaster->Raycast(screen).empty(); }
};

TEST_F(TutorialMaskTest, TheHoleIsPlacedOnTheTargetsCentreItsPositionOrTheOffsetOnce) {
    struct Case {
        const char* what;
        engine::Vector2 pivot;
        engine::Vector2 size;
        engine::Vector2 offset;
        bool sceneObject;  ///< a scene object at (-1, -2) beside the rectangle
        engine::Vector2 hole;
    };
    // The target sits at (1, 2) and a pixel is 0.01 units. With pivot (0, 1), half of 200 x 100
    // leads right and down to the centre (2.0, 1.5). An offset of (30, -20) is added to the
    // position instead, not to the centre: (1.3, 1.8). With a size and both targets, the scene
    // object's position wins.
    for (const Case& c : {Case{"the rectangle's centre", {0, 1}, {0, 0}, {0, 0}, false, {2.0f, 1.5f}},
                          Case{"a centred pivot", {0.5f, 0.5f}, {0, 0}, {0, 0}, false, {1.0f, 2.0f}},
                          Case{"an offset", {0, 1}, {0, 0}, {30, -20}, false, {1.3f, 1.8f}},
                          Case{"a size with both targets", {0, 1}, {50, 40}, {0, 0}, true, {-1.0f, -2.0f}}}) {
        SCOPED_TRACE(c.what);
        TutorialStep_Text& step = TextStep();
        engine::RectTransform& target = Target(c.pivot);
        step.rt_target = target;
        step.size = c.size;
        step.posOffset = c.offset;
        if (c.sceneObject) {
            auto& object = engine::GameObject::Create("Figure");
            object.GetTransform().SetPosition({-1.0f, -2.0f, 0.0f});
            step.t_target = object;
        }
        // No time passes before the checks: the position is set at once, and only the size is
        // animated.
        step.Play(nullptr);
        EXPECT_TRUE(step.isPlaying);
        EXPECT_TRUE(Hole().isOn);
        EXPECT_NEAR(Hole().HolePosition().x, c.hole.x, kNear);
        EXPECT_NEAR(Hole().HolePosition().y, c.hole.y, kNear);
        step.RefreshGraphic();  // placed again, the offset still applied once
        EXPECT_NEAR(Hole().HolePosition().x, c.hole.x, kNear);
        EXPECT_NEAR(Hole().HolePosition().y, c.hole.y, kNear);
        // Target and step go together, so the next case starts without a leftover rectangle.
        engine::Destroy(step.GetGameObject());
        engine::Destroy(target.GetGameObject());
        Step(1);
    }
}

TEST_F(TutorialMaskTest, TheHoleAndItsSidesGrowToTheSizeWithTheMarginInATenthOfASecond) {
    TutorialStep_Text& step = TextStep();
    step.rt_target = Target({0.5f, 0.5f});
    // Taken before Play, to show later that the sides change in height only.
    const float sideWidth = Hole().rt_left->SizeDelta().x;
    step.Play(nullptr);
    StepFor(0.1);
    // The step has no size of its own, so the rectangle's is used with the margin of 5: 200 + 5
    // and 100 + 5.
    EXPECT_NEAR(Hole().rt_hole->SizeDelta().x, 205.0f, kNear);
    EXPECT_NEAR(Hole().rt_hole->SizeDelta().y, 105.0f, kNear);
    // The side pieces must match the hole's height, or strips above or below it would be left
    // uncovered or covered twice.
    for (engine::RectTransform* side : {Hole().rt_left.Get(), Hole().rt_right.Get()}) {
        EXPECT_NEAR(side->SizeDelta().y, 105.0f, kNear);
        EXPECT_EQ(side->SizeDelta().x, sideWidth) << "widths kept";
    }
    EXPECT_EQ(Hole().rt_line->GetGameObject().GetTransform().LocalScale().x, 1.0f);
}

TEST_F(TutorialMaskTest, TheHelpTextStandsPaddingUnitsOutsideTheChosenEdge) {
    for (const auto direction : {UI_Hole::TextDirection::Right, UI_Hole::TextDirection::Left}) {
        const bool right = direction == UI_Hole::TextDirection::Right;
        Hole().SetText("Tutorial/Help", 20.0f, direction);
        engine::Text& text = *Hole().text_help;
        EXPECT_EQ(text.text, "Tap here");
        // Measured from the text as set, so the expected position holds for whatever width the
        // font gives.
        const float width = text.PreferredSize().x;
        ASSERT_GT(width, 0.0f);
        auto& rect = engine::RectTransform::Of(text.GetGameObject());
        EXPECT_EQ(rect.AnchorMin(), (engine::Vector2{right ? 1.0f : 0.0f, 0.5f}));
        EXPECT_EQ(rect.AnchorMax(), rect.AnchorMin());
        // The anchor lies on the hole's edge and the offset leads to the text's centre, hence half
        // the width plus the padding. A text 100 wide with padding 20 stands at 70 on the right
        // and at -70 on the left, its near side 20 from the edge.
        EXPECT_NEAR(rect.AnchoredPosition().x, (right ? 1.0f : -1.0f) * (width / 2.0f + 20.0f), kNear);
        EXPECT_EQ(rect.AnchoredPosition().y, 0.0f);
    }
    Hole().SetText("", 20.0f, UI_Hole::TextDirection::Right);
    EXPECT_TRUE(Hole().text_help->text.empty());
}

TEST_F(TutorialMaskTest, OffMaskDarkensEverythingAndCloseLetsPressesThrough) {
    EXPECT_EQ(Hole().canvas->sortingOrder, -10000);
    EXPECT_EQ(Hole().canvas->sortingLayerName, "Default");
    TutorialStep_Text& step = TextStep();
    step.rt_target = Target({0.5f, 0.5f});
    step.localizingkey = "Tutorial/Help";
    step.Play(nullptr);
    StepFor(0.05);  // mid-animation: OffMask stops it
    Hole().OffMask();
    // Long enough for the interrupted growth to have finished; the zeros below would not hold if
    // it were still running.
    StepFor(0.1);
    EXPECT_EQ(Hole().rt_hole->AnchoredPosition(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(Hole().rt_hole->SizeDelta(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(Hole().rt_left->SizeDelta().y, 0.0f);
    EXPECT_EQ(Hole().rt_right->SizeDelta().y, 0.0f);
    EXPECT_EQ(Hole().rt_line->GetGameObject().GetTransform().LocalScale().x, 0.0f);
    EXPECT_TRUE(Hole().text_help->text.empty());
    // OffMask removes the hole but keeps the mask up; only Close lets go of the screen.
    EXPECT_TRUE(Hole().isOn);
    EXPECT_EQ(Hole().canvasgroup->Alpha(), 1.0f);
    // The middle of the 1920 x 1080 screen, where the hole now rests, and two points near opposite
    // corners.
    for (engine::Vector2 at : {engine::Vector2{960, 540}, engine::Vector2{10, 10}, engine::Vector2{1900, 1000}}) {
        EXPECT_TRUE(MaskHitAt(at)) << "presses blocked at " << at.x << ", " << at.y;
    }
    Hole().Close();
    EXPECT_FALSE(Hole().isOn);
    EXPECT_EQ(Hole().canvasgroup->Alpha(), 0.0f);
    EXPECT_FALSE(MaskHitAt({960, 540}));
}

TEST_F(TutorialMaskTest, ANonInteractiveHoleBlocksPressesInsideItAndTheScreenStaysDarkBetweenSteps) {
    for (const bool interactive : {true, false}) {
        TutorialStep_Text& step = TextStep();
        step.rt_target = Target({0.5f, 0.5f});
        step.hole_interactive = interactive;
        int completions = 0;
        // Counts the reports, so that completing can be seen to tell the caller exactly once.
        step.Play([&](int) { ++completions; });
        StepFor(0.1);
        // A hit means the mask takes the press, so the interactive hole is expected to give none.
        EXPECT_EQ(MaskHitAt(HoleCentre()), !interactive) << (interactive ? "interactive" : "not interactive");
        EXPECT_TRUE(MaskHitAt({10, 10})) << "outside the hole";
        step.Complete();
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(step.isPlaying);
        EXPECT_TRUE(Hole().isOn) << "between steps";
        // Asked at the hole's centre again: even where the interactive hole let presses through,
        // they are blocked once the step is complete.
        EXPECT_TRUE(MaskHitAt(HoleCentre()));
        engine::Destroy(step.GetGameObject());
        Step(1);
    }
}

TEST_F(TutorialMaskTest, TheMaskBlocksPressesOnTheScreensBelowItButThroughAnInteractiveHole) {
    // The game's screens are drawn through the main camera, the mask through the later UI camera.
    canvas->renderMode = engine::CanvasRenderMode::ScreenCamera;
    canvas->worldCamera = *engine::Camera::Main();
    // The fixture synced the canvas in its earlier render mode; after the change of mode and
    // camera it has to be synced again.
    canvas->SyncToScreen();
    int inside = 0;
    int outside = 0;
    // The buttons are 200 wide and 800 apart, so the hole around the left one, from -502.5 to
    // -297.5, stays well clear of the right one, which begins at 300.
    engine::Button& target = MakeButton("Button_Target", {-400.0f, 0.0f});
    engine::Button& other = MakeButton("Button_Other", {400.0f, 0.0f});
    target.onClick.Add([&] { ++inside; });
    other.onClick.Add([&] { ++outside; });
    auto tap = [&](engine::Button& button) {
        const engine::Vector2 at = engine::UiSpace::ScreenCenterOf(engine::RectTransform::Of(button.GetGameObject()));
        // Press and release are both posted first and then handled in one frame, like a quick tap
        // through the real input path.
        engine::Input::Post(engine::InputEvent::PointerDown(at));
        engine::Input::Post(engine::InputEvent::PointerUp(at));
        Step(1);
    };
    auto& step = engine::GameObject::Create("Step").AddComponent<TutorialStep_Focus>();
    step.rt_target = engine::RectTransform::Of(target.GetGameObject());
    step.Play(nullptr);
    StepFor(0.1);
    tap(other);
    EXPECT_EQ(outside, 0) << "outside the hole the mask takes the press";
    tap(target);
    EXPECT_EQ(inside, 1) << "the hole lets it through";
    step.hole_interactive = false;
    // The flag belongs to the step; it reaches the mask only when the step places the hole again.
    step.RefreshGraphic();
    StepFor(0.1);
    tap(target);
    EXPECT_EQ(inside, 1) << "a hole that is not interactive blocks too";
    Hole().Close();
    tap(other);
    tap(target);
    // The blocked taps were swallowed and not saved up: each button gains exactly one click after
    // the mask closes.
    EXPECT_EQ(outside, 1);
    EXPECT_EQ(inside, 2);
}

TEST_F(TutorialMaskTest, AStepWithoutItsTargetLeavesTheMaskDarkWithoutAHole) {
    struct Case {
        const char* what;
        engine::Vector2 size;
        bool eventStep;
    };
    for (const char* fragment : {"no target rectangle", "no target to cut", "no control"}) ExpectError(fragment);
    // With no size, the step needs a rectangle to take one from; with a size it still needs
    // something to stand on; an event step also needs its control.
    for (const Case& c : {Case{"no rectangle for its size", {0, 0}, false}, Case{"no target", {40, 40}, false},
                          Case{"no button", {0, 0}, true}}) {
        SCOPED_TRACE(c.what);
        // Opens a hole of 300 x 300 first, so the zero size expected below shows that the failed
        // step closed it.
        Hole().SetWithSize({300, 300}, {1, 1, 0}, true, {}, 0.0f, UI_Hole::TextDirection::Left);
        StepFor(0.1);
        auto& object = engine::GameObject::Create("Step");
        TutorialStep_Focus* step =
            c.eventStep ? &object.AddComponent<TutorialStep_Event>() : &object.AddComponent<TutorialStep_Focus>();
        step->size = c.size;
        // Given its rectangle, the event step lacks nothing but the button, and the case cannot
        // fail for another reason.
        if (c.eventStep) step->rt_target = Target({0.5f, 0.5f});
        step->Play(nullptr);
        EXPECT_TRUE(Hole().isOn);
        EXPECT_EQ(Hole().rt_hole->SizeDelta(), (engine::Vector2{0.0f, 0.0f}));
        engine::Destroy(object);
        Step(1);
    }
}

TEST_F(TutorialMaskTest, EventStepsWaitForTheirControlOrDoItAtOnce) {
    using Kind = TutorialStep_Event::EventType;
    for (const Kind kind : {Kind::Button, Kind::Toggle, Kind::Event, Kind::TweenButton}) {
        for (const bool interactive : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + (interactive ? " interactive" : " not interactive"));
            // The interactive cases leave the mask on, so without this the check that a
            // non-interactive step leaves it untouched would fail.
            Hole().Close();
            engine::Button& button = MakeButton("Control");
            engine::GameObject& control = button.GetGameObject();
            // The three kinds of control share one object and the step knows them all; the
            // recorded actions show whether it picked the one its type names.
            auto& toggle = control.AddComponent<engine::Toggle>();
            auto& tween = control.AddComponent<TweenButton>();
            auto& object = engine::GameObject::Create("Step");
            auto& step = object.AddComponent<TutorialStep_Event>();
            step.eventType = kind;
            step.hole_interactive = interactive;
            // A number unlike any default, so the callback's argument is known to come from this
            // step.
            step.stepNum = 7;
            step.button = button;
            step.toggle = toggle;
            step.tweenbutton = tween;
            step.rt_target = engine::RectTransform::Of(control);
            std::vector<std::string> actions;
            button.onClick.Add([&] { actions.push_back("click"); });
            toggle.onValueChanged.Add([&](bool on) { actions.push_back(on ? "toggle on" : "toggle off"); });
            tween.onClickEvent.Add([&] { actions.push_back("tween click"); });
            step.myevent.Add([&] { actions.push_back("event"); });
            std::vector<int> completed;
            step.Play([&](int num) { completed.push_back(num); });

            // The player's use of the control (the screen's force-complete for a scene event).
            auto use = [&] {
                switch (kind) {
                    case Kind::Button:
                        button.Press();
                        break;
                    case Kind::Toggle:
                        // Flips the current state, as a player's tap would. In the interactive
                        // case the step has already switched the toggle on, so this turns it off,
                        // and that change is what completes the step.
                        toggle.SetIsOn(!toggle.IsOn());
                        break;
                    case Kind::Event:
                        step.CompleteNCallNani();
                        break;
                    case Kind::TweenButton:
                        tween.OnPointerClick();
                        break;
                }
            };
            if (interactive) {
                EXPECT_TRUE(Hole().isOn);
                if (kind == Kind::Toggle) {
                    EXPECT_TRUE(toggle.IsOn()) << "switched on for the player";
                }
                // Switching the toggle on during Play must not count as the player's use, so
                // nothing is reported yet.
                EXPECT_TRUE(completed.empty());
                use();
                EXPECT_EQ(completed, (std::vector<int>{7}));
                // A scene event has no control to press again; its use calls the step directly, so
                // the repeat is checked only for the other kinds.
                if (kind != Kind::Event) {
                    use();
                    EXPECT_EQ(completed.size(), 1u) << "a second use completes nothing";
                }
            } else {
                // Exactly one action is expected: the step works its own control during Play and
                // leaves the other two alone.
                const std::vector<std::string> expected{kind == Kind::Button   ? "click"
                                                        : kind == Kind::Toggle ? "toggle on"
                                                        : kind == Kind::Event  ? "event"
                                                                               : "tween click"};
                EXPECT_EQ(actions, expected) << "done at once";
                if (kind == Kind::Toggle) {
                    EXPECT_TRUE(toggle.IsOn());
                }
                EXPECT_FALSE(Hole().isOn) << "the mask is untouched";
                // Play carried out the action but did not report it; the single 7 comes from this
                // call, which also leaves the mask down.
                step.Complete();
                EXPECT_EQ(completed, (std::vector<int>{7}));
                EXPECT_FALSE(Hole().isOn);
            }
            engine::Destroy(object);
            engine::Destroy(control);
            Step(1);
        }
    }
}

TEST_F(TutorialMaskTest, AnInteractiveStepLetsTheScriptGoOnAfterThePlayersPress) {
    Catalogue({{"Tut_Two", StepScript(2)}});
    Tutorial& tutorial = MakeTutorial("Key_Encyclopedia", "Tut_Two");
    TutorialStep_Event& first = ButtonStep("Key_Encyclopedia", 0);
    TutorialStep_Event& second = ButtonStep("Key_Encyclopedia", 1);
    Manager().StartTutorial("Key_Encyclopedia");
    ASSERT_TRUE(UntilPlaying(tutorial));
    ASSERT_TRUE(RunUntil(16, [&] { return first.isPlaying; }));
    // The script stands still at the step's command, so what follows can only come from the press.
    EXPECT_TRUE(engine::StoryEngine::IsWaitingForInput());
    first.button->Press();
    ASSERT_TRUE(RunUntil(16, [&] { return second.isPlaying; })) << "the script went on to the next step";
    EXPECT_EQ(tutorial.curStep, 1);
    // A late press on the old button must not be taken for the second step's completion: the index
    // stays at 1 and the second step keeps waiting.
    first.button->Press();
    EXPECT_EQ(tutorial.curStep, 1) << "the first button completes nothing any more";
    EXPECT_TRUE(second.isPlaying);
}

}  // namespace
}  // namespace plumvale::test
