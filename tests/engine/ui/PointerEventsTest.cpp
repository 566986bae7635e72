// The pointer event system: the frame's pointer state, presses, clicks, drags that cancel clicks
// or are passed on to a scroll view, hovering, and handlers that fail.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Copyable.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::EventTrigger;
using engine::GameObject;
using engine::Image;
using engine::PointerEvent;
using engine::PointerEventType;
using engine::PointerInput;
using engine::RectTransform;
using engine::ScrollRect;
using engine::UiEventSystem;
using engine::Vector2;
using engine::test::MakeCanvas;
using engine::test::MakeGraphic;
using engine::test::NearVec;

constexpr Vector2 kCentre{960, 540};

/// A press button of a list: records what reaches it and passes its drags to the list's scroll
/// view, as the game's long-press buttons do.
class ForwardingPress final : public engine::Copyable<ForwardingPress, EventTrigger> {
public:
    std::vector<std::string>* trace = nullptr;
    engine::Ref<ScrollRect> scroll;

    void OnPointerEvent(PointerEvent& event) override {
        if (trace != nullptr) trace->push_back(engine::PointerEventName(event.type));
        if (ScrollRect* s = scroll.Get()) {
            if (event.type == PointerEventType::BeginDrag) s->BeginDrag(event);
            if (event.type == PointerEventType::Drag) s->Drag(event);
            if (event.type == PointerEventType::EndDrag) s->EndDrag(event);
        }
        EventTrigger::OnPointerEvent(event);
    }
};

class PointerEventsTest : public engine::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
    }

    /// A vertical list: a 400 x 400 viewport over 400 x 1200 of content, top aligned.
    ScrollRect& MakeList() {
        auto& view = MakeGraphic(canvas->GetGameObject(), "List", {0, 0}, {400, 400});
        auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
        RectTransform& content = RectTransform::Create("Content", view.GetGameObject());
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 1200});
        content.SetAnchoredPosition({0, 0});
        scroll.content = content;
        scroll.horizontal = false;
        return scroll;
    }

    Canvas* canvas = nullptr;
    std::vector<std::string> trace;
};

TEST_F(PointerEventsTest, PointerStateIsThatOfTheFrame) {
    Down({10, 20});
    Step();
    EXPECT_TRUE(PointerInput::PressedThisFrame());
    EXPECT_TRUE(PointerInput::Held());
    EXPECT_FALSE(PointerInput::ReleasedThisFrame());
    NearVec(PointerInput::Position(), {10, 20});
    Move({30, 40});
    Step();
    EXPECT_FALSE(PointerInput::PressedThisFrame());
    EXPECT_TRUE(PointerInput::Held());
    NearVec(PointerInput::Position(), {30, 40});
    Up({35, 45});
    engine::Input::Post(engine::InputEvent::BackKey());
    Step();
    EXPECT_TRUE(PointerInput::ReleasedThisFrame());
    EXPECT_FALSE(PointerInput::Held());
    EXPECT_TRUE(PointerInput::BackKeyPressed());
    Step();
    EXPECT_FALSE(PointerInput::ReleasedThisFrame());
    EXPECT_FALSE(PointerInput::BackKeyPressed());
    // A second finger is its own pointer; a tap within one frame is both pressed and released.
    Down({5, 5}, 1);
    Up({5, 5}, 1);
    Step();
    EXPECT_TRUE(PointerInput::PressedThisFrame(1));
    EXPECT_TRUE(PointerInput::ReleasedThisFrame(1));
    EXPECT_FALSE(PointerInput::PressedThisFrame(0));
}

TEST_F(PointerEventsTest, TapGoesDownUpClickAndReleaseElsewhereDoesNotClick) {
    auto& item = MakeGraphic(canvas->GetGameObject(), "Item", {0, 0}, {100, 100});
    auto& trigger = item.GetGameObject().AddComponent<ForwardingPress>();
    trigger.trace = &trace;
    Tap(kCentre);
    EXPECT_EQ(trace, (std::vector<std::string>{"Enter", "Down", "Up", "Click", "Exit"}));
    trace.clear();
    // Released off the item (less than the drag threshold away would still click).
    Down(kCentre + Vector2{45, 0});
    Step();
    Up(kCentre + Vector2{52, 0});
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"Enter", "Down", "Exit", "Up"}));
    trace.clear();
    // With the event system off nothing is delivered, but the pointer state is kept.
    UiEventSystem::SetEnabled(false);
    Tap(kCentre);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(PointerInput::ReleasedThisFrame());
}

TEST_F(PointerEventsTest, EventsBubbleToTheFirstObjectThatTakesThem) {
    int clicks = 0;
    auto& button = MakeGraphic(canvas->GetGameObject(), "Button", {0, 0}, {200, 100});
    button.GetGameObject().AddComponent<Button>().onClick.Add([&] { ++clicks; });
    // The label on the button is what the ray cast hits first.
    MakeGraphic<engine::Text>(button.GetGameObject(), "Label", {0, 0}, {150, 50});
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UiEventSystem::RaycastAll(kCentre).front().object->Name(), "Label");
}

TEST_F(PointerEventsTest, DragOnAPressButtonIsPassedOnToItsScrollView) {
    ScrollRect& scroll = MakeList();
    ASSERT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    auto& item = MakeGraphic(scroll.content->GetGameObject(), "Card", {0, 400}, {300, 150});
    auto& press = item.GetGameObject().AddComponent<ForwardingPress>();
    press.trace = &trace;
    press.scroll = scroll;
    Vector2 at = engine::UiSpace::ScreenCenterOf(item.GetRectTransform());

    DragFrom(at, at + Vector2{0, 200});

    EXPECT_TRUE(UiEventSystem::PressedObject() == nullptr);
    // 200 of 800 hidden units scrolled: the content moved up with the finger.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.75f, 1e-4f);
    EXPECT_EQ(trace.front(), "Enter");
    EXPECT_EQ(trace[1], "Down");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "BeginDrag"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Click"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "EndDrag"), 1);
    EXPECT_FALSE(scroll.IsDragging());

    // Without passing it on, the trigger keeps the drag and the list stays.
    press.scroll = nullptr;
    Vector2 again = engine::UiSpace::ScreenCenterOf(item.GetRectTransform());
    DragFrom(again, again + Vector2{0, 100});
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.75f, 1e-4f);
}

TEST_F(PointerEventsTest, DragOnAButtonScrollsTheListAndCancelsTheClick) {
    ScrollRect& scroll = MakeList();
    int clicks = 0;
    auto& row = MakeGraphic(scroll.content->GetGameObject(), "Row", {0, 400}, {300, 150});
    row.GetGameObject().AddComponent<Button>().onClick.Add([&] { ++clicks; });
    Vector2 at = engine::UiSpace::ScreenCenterOf(row.GetRectTransform());
    // A move below the drag threshold still clicks.
    Down(at);
    Step();
    Move(at + Vector2{0, 5});
    Step();
    Up(at + Vector2{0, 5});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4f);
    // A longer one scrolls, clamped at the end, and does not click.
    DragFrom(at, at + Vector2{0, 1000});
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(PointerEventsTest, HoverEntersAndExitsAsThePointerCrossesElements) {
    auto& a = MakeGraphic(canvas->GetGameObject(), "A", {-100, 0}, {100, 100});
    auto& b = MakeGraphic(canvas->GetGameObject(), "B", {100, 0}, {100, 100});
    for (Image* image : {&a, &b}) {
        auto& trigger = image->GetGameObject().AddComponent<EventTrigger>();
        std::string name = image->GetGameObject().Name();
        trigger.AddEntry(PointerEventType::Enter, [this, name](PointerEvent&) { trace.push_back(name + " in"); });
        trigger.AddEntry(PointerEventType::Exit, [this, name](PointerEvent&) { trace.push_back(name + " out"); });
    }
    Down(kCentre + Vector2{-100, 0});
    Step();
    EXPECT_EQ(UiEventSystem::HoveredObject(), &a.GetGameObject());
    Move(kCentre + Vector2{100, 0});
    Step();
    Move(kCentre + Vector2{100, 10});
    Step();
    Up(kCentre + Vector2{100, 10});
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"A in", "A out", "B in", "B out"}));
    EXPECT_FALSE(UiEventSystem::IsPointerOverUi());
}

class Throwing final : public engine::Component, public engine::PointerReceiver {
public:
    bool ReceivesPointer(PointerEventType t) const override { return t == PointerEventType::Down; }
    void OnPointerEvent(PointerEvent&) override { throw std::runtime_error("bad handler"); }
};

TEST_F(PointerEventsTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    auto& item = MakeGraphic(canvas->GetGameObject(), "Item", {0, 0}, {100, 100});
    item.GetGameObject().AddComponent<Throwing>();
    auto& trigger = item.GetGameObject().AddComponent<ForwardingPress>();
    trigger.trace = &trace;
    ExpectError("bad handler");
    Tap(kCentre);
    EXPECT_EQ(trace, (std::vector<std::string>{"Enter", "Down", "Up", "Click", "Exit"}));
}

TEST_F(PointerEventsTest, AnObjectDestroyedWhilePressedGetsNoMoreEvents) {
    auto& item = MakeGraphic(canvas->GetGameObject(), "Item", {0, 0}, {100, 100});
    auto& trigger = item.GetGameObject().AddComponent<ForwardingPress>();
    trigger.trace = &trace;
    Down(kCentre);
    Step();
    engine::Destroy(item.GetGameObject());
    Step();
    Up(kCentre);
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"Enter", "Down"}));
}

}  // namespace
