// The button behaviours: tap, long press and drag of PressButton through real pointer input,
// the press scale and greyed look of ButtonDirecting, and the two-state buttons.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/text/LanguageSource.h"
#include "engine/text/Localization.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "ui/ButtonDirecting.h"
#include "ui/ColorChangeButton.h"
#include "ui/PressButton.h"
#include "ui/UIButton_Popup.h"

namespace plumvale {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::test::MakeCanvas;
using engine::test::MakeGraphic;

class ButtonsTest : public engine::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
    }

    // A 400 x 400 vertical list over 400 x 1200 of content, with a press button whose centre is
    // on screen at kButton.
    PressButton& MakeListButton() {
        auto& view = MakeGraphic(canvas->GetGameObject(), "List", {0, 0}, {400, 400});
        list = &view.GetGameObject().AddComponent<engine::ScrollRect>();
        engine::RectTransform& content = engine::RectTransform::Create("Content", view.GetGameObject());
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        // The anchors stretch across the width, so 0 means as wide as the list; vertically they
        // coincide, so 1200 is the height itself.
        content.SetSizeDelta({0, 1200});
        content.SetAnchoredPosition({0, 0});
        list->content = content;
        list->horizontal = false;
        // The content's top is level with the list's, 200 above its centre, which puts the
        // content's centre at 200 - 600 = -400. The item is 500 above that, so 100 above the
        // middle of the screen: 540 + 100 = 640, the y of kButton.
        auto& item = MakeGraphic(content.GetGameObject(), "Item", {0, 500}, {300, 100});
        auto& button = item.GetGameObject().AddComponent<PressButton>();
        // The hold time is 0.5 s, which the timings in the tests below are built around. The list
        // is passed along so that drags starting on the button can reach it.
        button.Set([this] { ++presses; }, [this] { ++clicks; }, 0.5f, list);
        return button;
    }

    static constexpr Vector2 kButton{960, 640};
    engine::Canvas* canvas = nullptr;
    engine::ScrollRect* list = nullptr;
    int presses = 0;
    int clicks = 0;
};

TEST_F(ButtonsTest, PressButtonTellsATapFromAHold) {
    MakeListButton();
    Down(kButton);
    // 14 frames of 1/32 s, just under the hold time.
    StepFor(0.4375);
    Up(kButton);  // handled in the next frame, at about 0.45 s
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 0);

    // Pressed again at once: the tap's timer must not count towards this hold.
    Down(kButton);
    Step();
    // With about 0.45 s left over from the tap, the long press would fire well within this wait.
    StepFor(0.5);
    EXPECT_EQ(presses, 0);  // checked in steps of 0.1 s: not yet
    // Brings the hold to about 0.75 s, far enough past 0.5 s for the next 0.1 s check to have come
    // round.
    StepFor(0.25);
    EXPECT_EQ(presses, 1);
    Up(kButton);
    Step();
    EXPECT_EQ(clicks, 1);  // no click after a long press
    // A long press fires once per hold; a timer still running after the release would show up
    // here.
    StepFor(1.0);
    EXPECT_EQ(presses, 1);

    // The next tap clicks again.
    Tap(kButton);
    // The long press suppressed only its own click, not this one.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonsTest, ADragThatStartsOnAPressButtonScrollsItsListAndFiresNothing) {
    PressButton& button = MakeListButton();
    const float before = list->content->AnchoredPosition().y;
    DragFrom(kButton, {kButton.x, kButton.y + 100}, 4);
    // The content follows the pointer one to one: 100 up on screen moves it by 100.
    EXPECT_NEAR(list->content->AnchoredPosition().y, before + 100, 1e-3f);
    // Twice the hold time, so a press timer that the drag failed to cancel would have fired.
    StepFor(1.0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(button.drag);
}

TEST_F(ButtonsTest, ButtonDirectingScalesWhilePressedAndGreysEveryImageWhenOff) {
    auto& image = MakeGraphic(canvas->GetGameObject(), "Button", {0, 0}, {200, 100});
    GameObject& object = image.GetGameObject();
    object.AddComponent<engine::Button>();
    auto& content = MakeGraphic(object, "Content", {0, 0}, {200, 100});
    // Sits two levels below the button, to show that greying reaches deeper than direct children.
    auto& nested = MakeGraphic(content.GetGameObject(), "Nested", {0, 0}, {50, 50});
    auto& directing = object.AddComponent<ButtonDirecting>();
    directing.size = 0.9f;
    directing.grayscale = "UI/Grayscale";
    // The test never sets tr_scale: the component has to find Content by itself, which is why the
    // children are created before it is added.
    ASSERT_TRUE(directing.tr_scale.Is(&content.GetGameObject()));

    const Vector2 centre{960, 540};
    Down(centre);
    Step();
    EXPECT_NEAR(content.GetTransform().LocalScale().x, 0.9f, 1e-6f);
    Up(centre);
    Step();
    EXPECT_EQ(content.GetTransform().LocalScale().x, 1.0f);

    directing.SetInteractable(false);
    for (engine::Image* each : {&image, &content, &nested}) EXPECT_EQ(each->material, "UI/Grayscale");
    Down(centre);
    Step();
    // While switched off, a press must not scale the content.
    EXPECT_EQ(content.GetTransform().LocalScale().x, 1.0f);
    Up(centre);
    Step();
    directing.SetInteractable(true);
    EXPECT_EQ(nested.material, "");

    int first = 0;
    int second = 0;
    directing.AddListener([&] { ++first; });
    directing.AddListener([&] { ++second; });
    directing.btn()->Press();
    // Despite its name, AddListener replaces the earlier listener, so only the second one runs.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ButtonsTest, ColorChangeButtonAlternatesFromNormalAndStopsOnceItsListenerIsReplaced) {
    auto source = std::make_shared<engine::LanguageSource>();
    // The translations differ from their keys in case, so the checks can tell a translated label
    // from a raw key.
    source->SetTranslation("On", "English", "on");
    source->SetTranslation("Off", "English", "off");
    engine::Localization::AddSource(source);

    auto& image = MakeGraphic(canvas->GetGameObject(), "Toggle", {0, 0}, {200, 100});
    auto& button = image.GetGameObject().AddComponent<engine::Button>();
    auto& label = MakeGraphic<engine::Text>(image.GetGameObject(), "Label", {0, 0}, {200, 100});
    auto& look = image.GetGameObject().AddComponent<ColorChangeButton>();
    look.image_btn = &image;
    look.highlightColor_img = engine::Color{1, 0, 0, 1};
    look.normalColor_img = engine::Color{0, 0, 1, 1};
    look.normal_text = "Off";
    look.highlight_text = "On";
    // The button starts in its normal state, so the first press highlights it. Three presses end
    // on the highlight, hence the red expected below.
    const std::vector<const char*> labels = {"on", "off", "on"};
    for (const char* expected : labels) {
        button.Press();
        EXPECT_EQ(label.text, expected);
    }
    EXPECT_EQ(image.GetColor(), (engine::Color{1, 0, 0, 1}));
    // Setting any listener, even null, displaces the button's own toggling, so the next press
    // changes neither the label nor click, which stays true from the third press.
    look.AddListener(nullptr);
    button.Press();
    EXPECT_EQ(label.text, "on");
    EXPECT_TRUE(look.click);
}

TEST_F(ButtonsTest, APopupButtonShowsThenHides) {
    GameObject& popup = GameObject::Create("Popup");
    popup.SetActive(false);
    auto& toggle = GameObject::Create("Toggle").AddComponent<UIButton_Popup>();
    toggle.popup = &popup;
    // Called directly rather than through pointer input; each call flips the popup, which starts
    // hidden.
    toggle.OnButtonClick();
    EXPECT_TRUE(popup.ActiveSelf());
    toggle.OnButtonClick();
    EXPECT_FALSE(popup.ActiveSelf());
}

}  // namespace
}  // namespace plumvale
