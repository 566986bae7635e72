// Widgets: button listeners bound and added at run time, toggles and exclusive groups, sliders
// that clamp and report programmatic sets, input fields with character limits, listener lists.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::GameObject;
using engine::Image;
using engine::InputField;
using engine::Slider;
using engine::Toggle;
using engine::ToggleGroup;
using engine::UiEvent;
using engine::Vector2;
using engine::test::MakeCanvas;
using engine::test::MakeGraphic;
using engine::test::NearVec;

// Drives widgets both through their setters and through posted taps, and checks their state
// together with the notifications they send. Widgets placed at {0, 0} lie around kCentre on the
// screen, so a tap there, or at an offset from it, reaches a chosen widget or a chosen point of
// it. Listeners append to a list that is compared whole, which tests the order of calls and the
// absence of extra ones; the list is cleared between the phases of a test.
constexpr Vector2 kCentre{960, 540};

// Each test gets its own canvas and an empty call list. The base SetUp must run first, because it
// brings up the engine and the event system that the canvas and the taps rely on.
class WidgetsTest : public engine::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
    }
    // Puts an Image and the widget on one object and returns the widget. The template argument has
    // to be named by the caller, as it can't be deduced from the parameters.
    template <class T>
    T& Widget(const std::string& name, Vector2 at = {0, 0}, Vector2 size = {100, 100}) {
        return MakeGraphic(canvas->GetGameObject(), name, at, size).GetGameObject().AddComponent<T>();
    }

    // Points at the component that SetUp creates in the scene; the fixture doesn't own it.
    Canvas* canvas = nullptr;
    std::vector<std::string> calls;
};

TEST_F(WidgetsTest, ButtonListenerBoundByTheSceneCanBeSwitchedOffByIndex) {
    auto& button = Widget<Button>("Button");
    // Bound listeners are numbered in the order they are bound: this one is 0 and the next is 1.
    // The runtime listener is known by the id that Add returns instead.
    button.onClick.Bind("Panel.OnOpen", [this] { calls.push_back("bound 0"); });
    button.onClick.Bind("Sound.Play", [this] { calls.push_back("bound 1"); });
    engine::ListenerId runtime = button.onClick.Add([this] { calls.push_back("runtime"); });
    button.onClick.SetBoundEnabled(0, false);
    Tap(kCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"bound 1", "runtime"}));

    // Removing every listener removes the runtime ones; bound ones stay.
    calls.clear();
    button.onClick.RemoveAll();
    button.onClick.Add([this] { calls.push_back("replacement"); });
    Tap(kCentre);
    // "bound 0" is still missing, so removing the runtime listeners doesn't switch a disabled
    // bound one back on.
    EXPECT_EQ(calls, (std::vector<std::string>{"bound 1", "replacement"}));
    // The id went with RemoveAll, and removing it again reports false.
    EXPECT_FALSE(button.onClick.Remove(runtime));
    EXPECT_EQ(button.onClick.BoundName(1), "Sound.Play");

    // Not interactable, itself or through a group: nothing runs.
    calls.clear();
    button.interactable = false;
    Tap(kCentre);
    button.interactable = true;
    // The button's own flag is true again by now, so only the group on its parent canvas can hold
    // back the second tap.
    canvas->GetGameObject().AddComponent<CanvasGroup>().interactable = false;
    Tap(kCentre);
    EXPECT_TRUE(calls.empty());
}

TEST_F(WidgetsTest, ListenerListsInvokeASnapshotAndSurviveAFailingListener) {
    UiEvent<int> event;
    std::vector<int> seen;
    // Declared ahead of its value because the first listener captures it by reference; the real id
    // is filled in before the first Invoke.
    engine::ListenerId second = 0;
    event.Add([&](int v) {
        seen.push_back(v);
        event.Remove(second);                               // still runs this time
        event.Add([&](int w) { seen.push_back(w * 10); });  // runs from the next time
    });
    second = event.Add([&](int v) { seen.push_back(v + 100); });
    event.Add([](int) { throw std::runtime_error("listener broke"); });
    ExpectError("listener broke");
    // No try block surrounds the call: the exception of the third listener has to stay inside
    // Invoke, or the test would end here.
    event.Invoke(1);
    // The first listener adds 1 and the second, though already removed, adds 101. The listener
    // added during the call would have given 10.
    EXPECT_EQ(seen, (std::vector<int>{1, 101}));
    seen.clear();
    event.Invoke(2);
    // Now 2 comes from the first listener and 20 from the one added last time. This call adds
    // another of the same kind, which again has to wait for the next one.
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
    // A copy (an instantiated template) keeps the bound listeners only.
    event.Bind("Bound", [&](int v) { seen.push_back(-v); });
    // Taken from an event that holds runtime listeners as well, so a single -3 from the copy shows
    // that they were left behind.
    UiEvent<int> copy = event;
    seen.clear();
    copy.Invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{-3}));
}

TEST_F(WidgetsTest, SliderClampsAndReportsProgrammaticSets) {
    auto& slider = Widget<Slider>("Slider", {0, 0}, {200, 20});
    std::vector<float> reported;
    slider.onValueChanged.Add([&](float v) { reported.push_back(v); });
    // Raising the maximum leaves the value at 0 and reports nothing, which is why the expected
    // list starts with 2.
    slider.SetMaxValue(10);
    slider.SetMinValue(2);  // the value 0 is moved up to the new minimum: reported
    EXPECT_EQ(slider.Value(), 2.0f);
    struct Case {
        float set;
        float value;
    };
    // One value inside the range of 2 to 10, one above it and one below it; the last two come back
    // as the nearest limit.
    const Case cases[] = {{5.5f, 5.5f}, {12.0f, 10.0f}, {-3.0f, 2.0f}};
    for (const Case& c : cases) {
        slider.SetValue(c.set);
        EXPECT_EQ(slider.Value(), c.value);
    }
    // The list holds the clamped values, not the ones passed in: 12 is reported as 10 and -3 as 2.
    EXPECT_EQ(reported, (std::vector<float>{2.0f, 5.5f, 10.0f, 2.0f}));

    reported.clear();
    slider.SetValue(2.0f);  // unchanged: nothing reported
    // The value is 2 and already whole, so the switch itself has nothing to report.
    slider.SetWholeNumbers(true);
    slider.SetValue(3.5f);  // rounded half away from zero
    EXPECT_EQ(slider.Value(), 4.0f);
    // Measured from the minimum and not from zero: (4 - 2) / (10 - 2) = 0.25.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.25f);
    // The reverse calculation: 2 + 0.5 * (10 - 2) = 6.
    slider.SetNormalizedValue(0.5f);
    EXPECT_EQ(slider.Value(), 6.0f);
    slider.SetValueWithoutNotify(8.0f);
    slider.SetMaxValue(7.0f);  // the range change moves the value: reported
    // The silent 8 is absent, while the 7 it was cut down to by the new maximum is present.
    EXPECT_EQ(reported, (std::vector<float>{4.0f, 6.0f, 7.0f}));

    // Dragging along the slider sets the value from the pointer, left to right.
    reported.clear();
    // The slider is 200 wide and centred, so an offset of 100 is its right end and -100 its left
    // end.
    Tap(kCentre + Vector2{100, 0});
    EXPECT_EQ(slider.Value(), 7.0f);
    Tap(kCentre + Vector2{-100, 0});
    EXPECT_EQ(slider.Value(), 2.0f);
    // 50 from the left end of 200 is a quarter: 2 + 0.25 * 5 = 3.25, which whole numbers turn into
    // 3.
    Tap(kCentre + Vector2{-50, 0});
    EXPECT_EQ(slider.Value(), 3.0f);                        // a quarter of 2..7, rounded
    EXPECT_EQ(reported, (std::vector<float>{2.0f, 3.0f}));  // the first tap left it at 7
}

TEST_F(WidgetsTest, SliderShowsItsValueOnItsFillAndHandle) {
    auto& slider = Widget<Slider>("Slider", {0, 0}, {200, 20});
    auto& fill = engine::RectTransform::Create("Fill", slider.GetGameObject());
    // Stretched over the whole slider at first, so the right anchor has to be pulled in from 1 to
    // 0.25 by the slider.
    fill.SetAnchors({0, 0}, {1, 1});
    auto& handle = engine::RectTransform::Create("Handle", slider.GetGameObject());
    slider.fillRect = fill;
    slider.handleRect = handle;
    // With the range now 0 to 4, the value 1 stands at a quarter of the way.
    slider.SetMaxValue(4);
    slider.SetValue(1);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.25f);
    // Both horizontal anchors of the handle meet at the value, so it moves along without being
    // stretched as the fill is.
    EXPECT_FLOAT_EQ(handle.AnchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(handle.AnchorMax().x, 0.25f);
}

// Builds three toggles in one group, 200 apart and 100 wide so that they don't overlap and a tap
// hits just one. A toggle's index is also the number it writes into the call list.
class ToggleGroupTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        group = &canvas->GetGameObject().AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            Toggle& t = Widget<Toggle>("Toggle" + std::to_string(i), {-200.0f + 200.0f * i, 0});
            // Added before the toggle joins the group, so a change caused by joining or by the
            // group's start is recorded too.
            t.onValueChanged.Add([this, i](bool on) { calls.push_back(std::to_string(i) + (on ? " on" : " off")); });
            t.SetGroup(group);
            toggles.push_back(&t);
        }
        Step();  // the group starts
    }
    int OnCount() const { return static_cast<int>(group->ActiveToggles().size()); }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
};

TEST_F(ToggleGroupTest, KeepsExactlyOneOn) {
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(OnCount(), 1);
    // No test code has switched anything on: the group itself chose the first toggle, and did so
    // with a notification.
    EXPECT_EQ(calls, (std::vector<std::string>{"0 on"}));

    calls.clear();
    toggles[2]->SetIsOn(true);
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(calls, (std::vector<std::string>{"0 off", "2 on"}));
    EXPECT_EQ(OnCount(), 1);

    // The last one on cannot be switched off, by code or by a tap.
    calls.clear();
    toggles[2]->SetIsOn(false);
    // Lands on toggle 2, which stands 200 to the right of the centre.
    Tap(kCentre + Vector2{200, 0});
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(calls.empty());

    // A tap on another switches over.
    Tap(kCentre + Vector2{-200, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"2 off", "0 on"}));
    EXPECT_EQ(OnCount(), 1);

    // Without notification, the others are switched off silently too.
    calls.clear();
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(calls.empty());
    // Silence affects only the listeners; the rule of one toggle on is still applied.
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
}

TEST_F(ToggleGroupTest, AllowingAllOffAndLeavingTheGroup) {
    group->allowSwitchOff = true;
    // Refused while the group insists on one toggle; accepted now that all may be off.
    toggles[0]->SetIsOn(false);
    EXPECT_EQ(OnCount(), 0);
    toggles[1]->SetIsOn(true);
    group->SetAllOff();
    EXPECT_FALSE(group->AnyOn());

    // A toggle that is disabled no longer counts; one that leaves keeps its own state.
    group->allowSwitchOff = false;
    toggles[0]->SetIsOn(true);
    toggles[0]->GetGameObject().SetActive(false);
    // Toggle 0 was on when its object was deactivated, yet it has dropped out of the member list,
    // leaving toggles 1 and 2.
    EXPECT_EQ(group->Toggles().size(), 2u);
    toggles[1]->SetIsOn(true);
    // Leaves while on, so switching on toggle 2 next must not reach it and both end up on.
    toggles[1]->SetGroup(nullptr);
    toggles[2]->SetIsOn(true);
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    // Rejoining while on switches the others off.
    toggles[1]->SetGroup(group);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
}

TEST_F(WidgetsTest, ToggleShowsItsCheckMark) {
    auto& toggle = Widget<Toggle>("Alone");
    auto& mark = MakeGraphic(toggle.GetGameObject(), "Check", {0, 0}, {50, 50});
    toggle.checkmark = mark;
    toggle.SetIsOn(true);
    EXPECT_TRUE(mark.Enabled());
    // The check mark covers the centre of the toggle, and the tap there still has to switch it.
    Tap(kCentre);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(mark.Enabled());
}

TEST_F(WidgetsTest, InputFieldLimitsCharactersAndShowsItsPlaceholder) {
    auto& field = Widget<InputField>("Field", {0, 0}, {300, 60});
    auto& shown = MakeGraphic<engine::Text>(field.GetGameObject(), "Text", {0, 0}, {280, 50});
    auto& hint = MakeGraphic<engine::Text>(field.GetGameObject(), "Placeholder", {0, 0}, {280, 50});
    hint.text = "Enter a name";
    field.textComponent = shown;
    field.placeholder = hint;
    std::vector<std::string> changes;
    field.onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });
    std::string ended;
    field.onEndEdit.Add([&](const std::string& t) { ended = t; });

    // The limit counts characters and not bytes: each syllable takes three bytes, so three of them
    // keep nine bytes, where a byte limit would leave only one.
    field.SetCharacterLimit(3);
    field.SetText("\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4\xEC\x9E\x85");   // four Hangul syllables
    EXPECT_EQ(field.GetText(), "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4");  // the first three, whole
    EXPECT_EQ(shown.text, field.GetText());
    EXPECT_FALSE(hint.Enabled());

    // Typing needs focus, which a tap gives; the limit still holds.
    field.SetText("");
    EXPECT_TRUE(hint.Enabled());
    // Text typed without focus is refused and changes nothing, so it is also missing from the list
    // of changes.
    EXPECT_FALSE(field.TypeText("ab"));
    Tap(kCentre);
    EXPECT_TRUE(field.IsFocused());
    EXPECT_TRUE(field.TypeText("ab"));
    // Only "c" fits beside "ab". The result is true because part of the text was taken; with the
    // field full, the next call gives false.
    EXPECT_TRUE(field.TypeText("cd"));
    EXPECT_EQ(field.GetText(), "abc");
    EXPECT_FALSE(field.TypeText("e"));
    EXPECT_TRUE(field.Backspace());
    EXPECT_TRUE(field.TypeText("\xC3\xA9"));  // a two-byte character
    // Removes both bytes of the character at once; taking one would leave broken text behind.
    EXPECT_TRUE(field.Backspace());
    EXPECT_EQ(field.GetText(), "ab");
    // Ends the edit: the listener gets the final text and the field gives up its focus.
    field.Submit();
    EXPECT_EQ(ended, "ab");
    EXPECT_FALSE(field.IsFocused());
    // One entry for each real change, seven in all: two from SetText and five from typing and
    // deleting. The refused calls leave no trace.
    EXPECT_EQ(changes, (std::vector<std::string>{"\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4", "", "ab", "abc", "ab",
                                                 "ab\xC3\xA9", "ab"}));
    // Skips the listeners but not the limit, so "quiet" is cut to "qui".
    field.SetTextWithoutNotify("quiet");
    EXPECT_EQ(field.GetText(), "qui");
    EXPECT_EQ(changes.size(), 7u);
}

TEST_F(WidgetsTest, InstantiatedWidgetsPointIntoTheirCopy) {
    auto& toggle = Widget<Toggle>("Template");
    GameObject& original = toggle.GetGameObject();
    // This and the fill and content references below point at children of the template. After the
    // copy they must lead to the children of the same name under the copy, or the new widget would
    // drive the old one's parts.
    toggle.checkmark = MakeGraphic(original, "Check", {0, 0}, {10, 10});
    auto& slider = original.AddComponent<Slider>();
    slider.fillRect = engine::RectTransform::Create("Fill", original);
    auto& scroll = original.AddComponent<engine::ScrollRect>();
    scroll.content = engine::RectTransform::Create("Content", original);
    auto& button = original.AddComponent<Button>();
    button.onClick.Bind("Bound", [this] { calls.push_back("bound"); });
    button.onClick.Add([this] { calls.push_back("runtime"); });

    GameObject& copy = engine::Instantiate(original, &canvas->GetGameObject());
    EXPECT_EQ(copy.GetComponent<Toggle>()->checkmark.Get(), copy.FindChild("Check")->GetComponent<Image>());
    EXPECT_EQ(copy.GetComponent<Slider>()->fillRect.Get(),
              copy.FindChild("Fill")->GetComponent<engine::RectTransform>());
    EXPECT_EQ(copy.GetComponent<engine::ScrollRect>()->content.Get(),
              copy.FindChild("Content")->GetComponent<engine::RectTransform>());
    copy.GetComponent<Button>()->onClick.Invoke();
    // The bound listener keeps what it captured and so writes into this fixture's list; the
    // runtime one was not copied.
    EXPECT_EQ(calls, (std::vector<std::string>{"bound"}));
}

TEST_F(WidgetsTest, ImageStateFillAndNativeSize) {
    auto& image = MakeGraphic(canvas->GetGameObject(), "Icon", {0, 0}, {10, 10});
    image.sprite = engine::MakeSprite("GUI/Icons/Gold_1.png", {64, 32});
    EXPECT_EQ(image.SpriteId(), "GUI/Icons/Gold_1.png");
    image.SetNativeSize();
    NearVec(image.GetRectTransform().Size(), {64, 32});
    // The fill amount is held between 0 and 1, so 1.5 becomes 1 and -1 becomes 0.
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-1.0f);
    EXPECT_EQ(image.FillAmount(), 0.0f);
    image.SetAlpha(0.25f);
    EXPECT_EQ(image.GetColor(), engine::Color(1, 1, 1, 0.25f));

    auto& raw = MakeGraphic<engine::RawImage>(canvas->GetGameObject(), "Banner", {0, 0}, {10, 10});
    raw.texture = std::make_shared<engine::Texture>(engine::Texture{"banner", 300, 100, nullptr});
    // The native size scales with this rectangle: a width of 2 over a texture 300 wide gives 600,
    // and a height of 1 keeps 100.
    raw.uvRect = {0, 0, 2, 1};
    raw.SetNativeSize();
    NearVec(raw.GetRectTransform().Size(), {600, 100});

    auto& label = MakeGraphic<engine::Text>(canvas->GetGameObject(), "Qty", {0, 0}, {10, 10});
    label.text = "<color=#FF685E>3</color>/5";
    // The markup stays in the stored text; reading it back doesn't give the bare "3/5".
    EXPECT_EQ(label.text, "<color=#FF685E>3</color>/5");
}

}  // namespace
