// The built-in canvases compiled into the program: each instantiates with the objects and
// widgets its owner looks up by name, hidden until opened.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using engine::Assets;
using engine::GameObject;

// The first object named `name` in the subtree, depth first, the root included.
GameObject* FindInTree(GameObject& root, std::string_view name) {
    // Stays null when nothing in the tree has the name, so callers check the result before relying
    // on it.
    GameObject* found = nullptr;
    root.VisitSubtree([&](const GameObject& object) {
        // The visitor hands out const references, but the tree was passed in as non-const, so
        // casting the constness away is legitimate.
        if (object.Name() == name) found = const_cast<GameObject*>(&object);
        // Turns false at the first match, so that a later object of the same name cannot replace
        // it.
        return found == nullptr;
    });
    return found;
}

// No test here opens a catalogue or sets a built-in folder, so the addresses must resolve from
// what the engine brings along. A canvas is created once per test and then searched by name, which
// makes object names and their order in the tree part of what is checked.
class BuiltinResourcesTest : public engine::test::EngineTest {
protected:
    // Uses a non-fatal check because a fatal one needs a function that returns void. If no canvas
    // is made, the manager is returned so that the reference is still valid, and the test already
    // counts as failed.
    GameObject& Instantiate(const char* address) {
        GameObject& manager = GameObject::Create("Manager");
        GameObject* canvas = Assets::InstantiateBuiltin(address, &manager);
        EXPECT_NE(canvas, nullptr) << address;
        return canvas != nullptr ? *canvas : manager;
    }
    // Hidden until opened: no alpha, no raycasts.
    static void ExpectClosedCanvas(GameObject& root) {
        EXPECT_NE(root.GetComponent<engine::Canvas>(), nullptr);
        auto* group = root.GetComponentInChildren<engine::CanvasGroup>(true);
        ASSERT_NE(group, nullptr);
        // The first group found must be the one on the root itself, so that its alpha and raycast
        // setting govern the whole canvas.
        EXPECT_EQ(&group->GetGameObject(), &root);
        EXPECT_EQ(group->Alpha(), 0.0f);
        EXPECT_FALSE(group->blocksRaycasts);
    }
};

TEST_F(BuiltinResourcesTest, TheMessageBoxCanvasHoldsEveryObjectTheDialogLooksUp) {
    EXPECT_TRUE(Assets::HasBuiltin("GUI/Canvas_MsgBox"));
    GameObject& canvas = Instantiate("GUI/Canvas_MsgBox");
    ExpectClosedCanvas(canvas);
    for (const char* name : {"Text_Title", "Text_Qty", "Placeholder"}) {
        GameObject* found = FindInTree(canvas, name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_NE(found->GetComponent<engine::Text>(), nullptr) << name;
    }
    for (const char* name : {"Button_Accept", "Button_Cancel", "Button_Confirm", "Button_AcceptWealth"}) {
        GameObject* found = FindInTree(canvas, name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_NE(found->GetComponent<engine::Button>(), nullptr) << name;
        EXPECT_NE(found->GetComponent<engine::Image>(), nullptr) << name;
        // The label is looked up from the button, not from the canvas. All four buttons use the
        // same label name, and a canvas-wide search would return the first one each time.
        EXPECT_NE(FindInTree(*found, "Text_Label")->GetComponent<engine::Text>(), nullptr) << name;
    }
    // Found through its button here and through the whole canvas two checks later, and both must
    // give the same object. Another Image_Wealth placed earlier in the tree would break lookups by
    // name.
    GameObject* wealth = FindInTree(*FindInTree(canvas, "Button_AcceptWealth"), "Image_Wealth");
    ASSERT_NE(wealth, nullptr);
    EXPECT_NE(wealth->GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(FindInTree(canvas, "Image_Wealth"), wealth);  // the first match is that one

    for (const char* name :
         {"ContentArea_Normal", "ContentArea_InputField", "ContentArea_Slider", "ContentArea_Thumbnail"}) {
        GameObject* area = FindInTree(canvas, name);
        ASSERT_NE(area, nullptr) << name;
        // Each of the four content areas has its own Text_Message, so the search starts at the
        // area.
        GameObject* message = area->FindChild("Text_Message");
        ASSERT_NE(message, nullptr) << name;
        EXPECT_NE(message->GetComponent<engine::Text>(), nullptr) << name;
    }
    GameObject* thumbnail = FindInTree(canvas, "ContentArea_Thumbnail")->FindChild("Image_Thumbnail");
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_NE(thumbnail->GetComponent<engine::Image>(), nullptr);

    // The first input field and slider, with their parts bound inside the copy.
    auto* input = canvas.GetComponentInChildren<engine::InputField>(true);
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->textComponent.IsAlive());
    // Compares with the placeholder in this very copy. A reference still pointing at the template
    // or at another copy would fail.
    EXPECT_TRUE(input->placeholder.Is(FindInTree(canvas, "Placeholder")->GetComponent<engine::Text>()));
    EXPECT_TRUE(input->GetGameObject().IsChildOf(*FindInTree(canvas, "ContentArea_InputField")));
    // Code that asks the canvas for its first slider must get the one in the slider area, so
    // adding another slider ahead of it in the tree would break this test.
    auto* slider = canvas.GetComponentInChildren<engine::Slider>(true);
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->WholeNumbers());
    EXPECT_TRUE(slider->fillRect.IsAlive());
    EXPECT_TRUE(slider->handleRect.IsAlive());
    EXPECT_TRUE(slider->GetGameObject().IsChildOf(*FindInTree(canvas, "ContentArea_Slider")));

    // Placement: the panel sits in the middle of the canvas at its own size.
    auto* panel = FindInTree(canvas, "Panel")->GetComponent<engine::RectTransform>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->SizeDelta(), (engine::Vector2{720.0f, 480.0f}));
}

TEST_F(BuiltinResourcesTest, TheTooltipCanvasHoldsItsTextBlockAndTexts) {
    GameObject& canvas = Instantiate("GUI/Canvas_ItemToolTip");
    ExpectClosedCanvas(canvas);
    EXPECT_NE(canvas.GetComponent<engine::RectTransform>(), nullptr);
    GameObject* texts = FindInTree(canvas, "Texts");
    ASSERT_NE(texts, nullptr);
    EXPECT_NE(texts->GetComponent<engine::RectTransform>(), nullptr);
    // Searched from the Texts block, so a text moved elsewhere on the canvas is not found.
    for (const char* name : {"Text_Name", "Text_Desc", "Text_Qty"}) {
        GameObject* found = FindInTree(*texts, name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_NE(found->GetComponent<engine::Text>(), nullptr) << name;
        EXPECT_NE(found->GetComponent<engine::RectTransform>(), nullptr) << name;
    }
}

TEST_F(BuiltinResourcesTest, TheLoadingOverlayCanvasHasItsGroupAndABlockerOverEverything) {
    GameObject& canvas = Instantiate("GUI/Canvas_UINetworkLoadScreen");
    ExpectClosedCanvas(canvas);
    // A message box is instantiated only to read its sorting order. The comparison requires the
    // overlay to be above it and ties the test to neither exact number.
    EXPECT_GT(canvas.GetComponent<engine::Canvas>()->sortingOrder,
              Assets::LoadBuiltin<engine::ObjectTemplate>("GUI/Canvas_MsgBox")
                  ->Instantiate()
                  .GetComponent<engine::Canvas>()
                  ->sortingOrder);
    auto* blocker = FindInTree(canvas, "Blocker")->GetComponent<engine::Image>();
    ASSERT_NE(blocker, nullptr);
    // Lets the image catch presses, though only once the group's own raycast blocking has been
    // switched on.
    EXPECT_TRUE(blocker->raycastTarget);
}

TEST_F(BuiltinResourcesTest, TheCutOutMaskDarkensEverythingButItsHoleAtAHundredthOfAWorldUnitPerUnit) {
    GameObject& canvas = Instantiate("GUI/Canvas_CutOffMask");
    ExpectClosedCanvas(canvas);
    auto* group = canvas.GetComponent<engine::CanvasGroup>();
    EXPECT_FALSE(group->interactable);
    auto* own = canvas.GetComponent<engine::Canvas>();
    EXPECT_EQ(own->sortingOrder, -10000);
    EXPECT_EQ(own->renderMode, engine::CanvasRenderMode::ScreenCamera);
    auto* raycaster = canvas.GetComponent<engine::UiRaycaster>();
    ASSERT_NE(raycaster, nullptr);
    // Visits the whole canvas, because the UI camera's culling mask checked below holds this one
    // layer and would leave out an object on another.
    canvas.VisitSubtree([](const GameObject& object) {
        EXPECT_EQ(object.Layer(), engine::Layers::kUi) << object.Name();
        return true;
    });
    // The checks are non-fatal because the lambda returns a pointer, which a fatal assertion does
    // not allow.
    auto rect = [&](const char* name) {
        GameObject* found = FindInTree(canvas, name);
        EXPECT_NE(found, nullptr) << name;
        EXPECT_NE(found->GetComponent<engine::Image>(), nullptr) << name;
        return found->GetComponent<engine::RectTransform>();
    };
    engine::RectTransform* hole = rect("Image_Hole");
    engine::RectTransform* left = rect("Image_Left");
    engine::RectTransform* right = rect("Image_Right");
    // With a horizontal scale of 0 the line has no width until something scales it up.
    EXPECT_EQ(rect("Image_Line")->GetTransform().LocalScale().x, 0.0f);
    GameObject* help = FindInTree(canvas, "Text_Help");
    ASSERT_NE(help, nullptr);
    auto* text = help->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->raycastTarget);

    // Drawn through the UI camera, one canvas unit is 0.01 world units on the 1920 x 1080 screen.
    GameObject* cameraObject = Assets::InstantiateBuiltin("StoryEngine/UICamera");
    ASSERT_NE(cameraObject, nullptr);
    auto* camera = cameraObject->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->cullingMask, engine::Layers::MaskOf(engine::Layers::kUi));
    // The camera is a separate built-in, so it has to be assigned before the sync, which works out
    // the canvas scale from it. At 0.01 per unit, 1920 x 1080 canvas units span 19.2 x 10.8 world
    // units.
    own->worldCamera = camera;
    own->SyncToScreen();
    EXPECT_NEAR(canvas.GetTransform().LossyScale().x, 0.01f, 1e-6f);
    EXPECT_NEAR(canvas.GetTransform().LossyScale().y, 0.01f, 1e-6f);

    // The canvas starts closed, with no alpha and no raycast blocking, so both have to be turned
    // on before a raycast can hit its images.
    group->SetAlpha(1.0f);
    group->blocksRaycasts = true;
    // Gives the name of the frontmost hit, or an empty string when the ray meets nothing.
    auto top = [&](engine::Vector2 at) {
        auto hits = raycaster->Raycast(at);
        return hits.empty() ? std::string() : hits.front().object->Name();
    };
    // As the template comes (the mask with nothing cut out): every point is dark.
    for (engine::Vector2 at : {engine::Vector2{0, 0}, {960, 540}, {1920, 1080}, {200, 900}, {1700, 100}}) {
        EXPECT_NE(top(at), "") << at.x << ", " << at.y;
    }
    // A 200 x 100 hole right of and below the centre, its side panels as high: dark all round it.
    hole->SetSizeDelta({200, 100});
    // The screen's centre is (960, 540), so the hole's centre lands on (1260, 440) and it covers x
    // 1160 to 1360 and y 390 to 490. The probes below sit inside it and 10 units beyond each edge.
    hole->SetAnchoredPosition({300, -100});
    // Both side panels take the hole's height, leaving what lies above and below that band to the
    // top and bottom panels.
    left->SetHeight(100);
    right->SetHeight(100);
    EXPECT_EQ(top({1260, 440}), "Image_Hole");
    EXPECT_EQ(top({1150, 440}), "Image_Left");
    EXPECT_EQ(top({1370, 440}), "Image_Right");
    EXPECT_EQ(top({1260, 500}), "Image_Top");
    EXPECT_EQ(top({1260, 380}), "Image_Bottom");
    // The left panel reaches far beyond the hole's edge, so a point near the screen's side is
    // covered too.
    EXPECT_EQ(top({100, 440}), "Image_Left");
    // The same point that gave Image_Hole now gives nothing, which shows that no other image lies
    // behind the hole. The surrounding panels still block.
    hole->GetGameObject().GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(top({1260, 440}), "") << "an interactive hole lets presses through";
    EXPECT_EQ(top({1259, 380}), "Image_Bottom");

    // The help text takes its width from its text at once.
    text->text = "Tap here";
    // Assigning the text is a plain field write, so the layout is rebuilt explicitly before the
    // size is read. "Tap here" has 8 characters at 16 units each, which makes 128 wide and 32
    // high.
    engine::Layout::RebuildNow(*help->GetComponent<engine::RectTransform>());
    EXPECT_EQ(help->GetComponent<engine::RectTransform>()->Size(), (engine::Vector2{8 * 16.0f, 32.0f}));
}

TEST_F(BuiltinResourcesTest, EachCopyIsNewAndTheTemplateIsReadOnce) {
    // Both loads must return the same template object, while each Instantiate below builds a
    // separate tree from it.
    auto first = Assets::LoadBuiltin<engine::ObjectTemplate>("GUI/Canvas_MsgBox");
    EXPECT_EQ(Assets::LoadBuiltin<engine::ObjectTemplate>("GUI/Canvas_MsgBox"), first);
    GameObject& a = first->Instantiate();
    GameObject& b = first->Instantiate();
    EXPECT_NE(FindInTree(a, "Text_Title"), FindInTree(b, "Text_Title"));
    // The root's name gains the suffix "(Clone)", so searching a copy for the plain template name
    // would not find its root.
    EXPECT_EQ(a.Name(), "Canvas_MsgBox(Clone)");
}

}  // namespace
