// The screen helpers: the letterbox registration, scaling to the camera's view, palette colours,
// grey scale, the alpha hit test (on a decoded picture too) and the timed effect wait.
#include <gtest/gtest.h>

#include "assets/AddressablesManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/fixture/EngineTest.h"
#include "ui/AddForceCameraRatio.h"
#include "ui/Grayscale.h"
#include "ui/ObjectScaler.h"
#include "ui/ParticleController.h"
#include "ui/SpawnEffect.h"
#include "ui/TouchEffect.h"
#include "ui/TouchStart.h"
#include "ui/UIAlphatestEdit.h"
#include "ui/UIColorChanger.h"

namespace plumvale {
namespace {

// Builds small screen components on bare objects and reads what they do from the engine's own
// parts: a transform's scale, a camera's viewport, an image's colour or hit threshold, a particle
// system's state. Some results are there as soon as a component is added or called, others after a
// frame, so the place of each Step is part of what is tested. A frame lasts 1/32 s, and waits are
// counted in such frames. Screen and camera sizes are picked so that the expected numbers can be
// worked out by hand.
class ScreenHelpersTest : public engine::test::EngineTest {};

// One row of the scaler table: the mode and the parent's scale go in, and `expected` is the local
// scale that must come out, with z staying 1.
struct ScalerCase {
    ObjectScaler::ScaleMode mode;
    engine::Vector3 parentScale;
    engine::Vector3 expected;
};

// The view is 2 x 5 = 10 units high and, at aspect 2, 20 wide. Under an unscaled parent `size`
// gives 20 x 0.1 = 2 and 10 x 0.2 = 2, and the added 5 % makes both 2.1.
TEST_F(ScreenHelpersTest, ObjectScalerFillsTheCameraView) {
    engine::Screen::SetResolution(2000, 1000);  // aspect 2
    auto& cameraObject = engine::GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 5.0f;  // view 20 x 10
    auto& parent = engine::GameObject::Create("Backgrounds");
    auto& object = engine::GameObject::Create("Background", &parent);
    auto& scaler = object.AddComponent<ObjectScaler>();
    scaler.cam = &camera;
    scaler.parent = &parent;
    scaler.size = {0.1f, 0.2f};

    using Mode = ObjectScaler::ScaleMode;
    // With an unscaled parent both axes come to 2.1, so those rows cannot tell the modes apart.
    // The parent of 2 by 0.5 can: Full keeps 1.05 and 4.2, WidthFix uses the x result for both
    // axes and HeightFix the y result. A mode value of 3 matches none of these and gives zero in x
    // and y.
    const ScalerCase cases[] = {
        {Mode::Full, {1, 1, 1}, {2.1f, 2.1f, 1}},
        {Mode::HeightFix, {1, 1, 1}, {2.1f, 2.1f, 1}},
        {Mode::WidthFix, {1, 1, 1}, {2.1f, 2.1f, 1}},
        // 20 / 2 x 0.1 = 1 and 10 / 0.5 x 0.2 = 4, each plus 5 %.
        {Mode::Full, {2, 0.5f, 1}, {1.05f, 4.2f, 1}},
        {Mode::WidthFix, {2, 0.5f, 1}, {1.05f, 1.05f, 1}},
        {Mode::HeightFix, {2, 0.5f, 1}, {4.2f, 4.2f, 1}},
        {static_cast<Mode>(3), {1, 1, 1}, {0, 0, 1}},
    };
    // One scaler serves all rows, so a result must not build on the scale left by the row before.
    // The last row also shows that zero is written, since the object still has 4.2 from HeightFix.
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        parent.GetTransform().SetLocalScale(c.parentScale);
        scaler.mode = c.mode;
        scaler.ControlSize();
        const engine::Vector3 scale = object.GetTransform().LocalScale();
        EXPECT_NEAR(scale.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(scale.y, c.expected.y, 1e-5f);
        EXPECT_EQ(scale.z, 1.0f);
    }
}

// Fitting a target aspect of 1.5 into a screen of aspect 2 leaves 1.5 / 2 = 0.75 of the width, and
// centring it puts half of the remaining 0.25 on the left, x = 0.125.
TEST_F(ScreenHelpersTest, CameraJoinsTheLetterboxFittedAtOnceAndLeavesWhenDestroyed) {
    engine::Screen::SetResolution(2000, 1000);
    auto& letterbox = engine::GameObject::Create("Letterbox").AddComponent<engine::Letterbox>();
    letterbox.targetAspect = 1.5f;
    auto& cameraObject = engine::GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // The camera has to be on the object before this component, which registers it while being
    // added; the checks below run without a Step in between.
    cameraObject.AddComponent<AddForceCameraRatio>();
    ASSERT_EQ(letterbox.cameras.size(), 1u);
    EXPECT_EQ(letterbox.cameras[0].anchor, (engine::Vector2{0.5f, 0.5f}));
    EXPECT_NEAR(camera.viewportRect.width, 0.75f, 1e-6f);
    EXPECT_NEAR(camera.viewportRect.x, 0.125f, 1e-6f);

    // Leaving the list is checked one frame after the Destroy call.
    engine::Destroy(cameraObject);
    Step();
    EXPECT_TRUE(letterbox.cameras.empty());

    // Without a letterbox, or without a camera, nothing happens.
    engine::GameObject::Create("Lone").AddComponent<AddForceCameraRatio>();
    EXPECT_TRUE(letterbox.cameras.empty());
}

// The changer finds the image on its own object, as `uiTarget()` confirms; nothing here assigns
// it.
TEST_F(ScreenHelpersTest, ColorChangerTakesAPaletteEntryOrNothing) {
    auto& image = engine::RectTransform::Create("Grade").GetGameObject().AddComponent<engine::Image>();
    auto& changer = image.GetGameObject().AddComponent<UIColorChanger>();
    changer.Change(0);  // no palette
    EXPECT_EQ(image.GetColor(), engine::Color::White());
    changer.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    changer.Change(1);
    EXPECT_EQ(image.GetColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(changer.uiTarget(), &image);
    // 3 is one past the last of the three colours and -1 lies before the first. Both leave the
    // green of index 1 in place.
    for (int outside : {3, -1}) {
        changer.Change(outside);
        EXPECT_EQ(image.GetColor(), (engine::Color{0, 1, 0, 1}));
    }
}

TEST_F(ScreenHelpersTest, GrayscaleAndAlphaTestSetTheirTargets) {
    auto& object = engine::GameObject::Create("Piece");
    auto& grey = object.AddComponent<Grayscale>();
    // This early call must not make the component remember that there is no renderer: the next
    // call has to find the one added in between.
    grey.SetGrayscale(0.5f);  // no renderer yet: nothing
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    grey.SetGrayscale(0.7f);
    EXPECT_FLOAT_EQ(renderer.MaterialFloat("_GrayscaleAmount"), 0.7f);

    auto& image = engine::RectTransform::Create("Button").GetGameObject().AddComponent<engine::Image>();
    auto& alphaTest = image.GetGameObject().AddComponent<UIAlphatestEdit>();
    alphaTest.alpha = 0.4f;
    alphaTest.image_target = &image;
    // Setting the fields changes nothing by itself; the threshold reaches the image during the
    // next frame.
    EXPECT_EQ(image.hitAlphaThreshold, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(image.hitAlphaThreshold, 0.4f);
}

// The graphic starts as 10 x 10 and takes the picture's 64 x 32 on loading, so it reaches 32
// pixels to each side of the centre. Without that resize the points 16 pixels out would miss it
// altogether.
TEST_F(ScreenHelpersTest, AnAlphaTestedPictureAtItsNativeSizeLetsTouchesThroughItsTransparentHalf) {
    // 64 x 32 pixels: the left half transparent, the right half opaque.
    AddressablesManager::SetCatalogueFolder(std::string(PLUMVALE_SOURCE_DIR) + "/tests/assets/data/catalogue");
    engine::Canvas& canvas = engine::test::MakeCanvas("Canvas");
    auto& image = engine::test::MakeGraphic(canvas.GetGameObject(), "Illust", {0, 0}, {10, 10});
    AddressablesManager::Instance()->LoadAsset_NativeSizeImage("GUI/Characters/Illust/Portrait.png", image, false);
    EXPECT_EQ(image.GetRectTransform().Size(), (engine::Vector2{64, 32}));
    auto& alphaTest = image.GetGameObject().AddComponent<UIAlphatestEdit>();
    alphaTest.alpha = 0.5f;
    alphaTest.image_target = &image;

    const engine::Vector2 centre{960, 540};
    auto hit = [](engine::Vector2 at) {
        const auto hits = engine::UiEventSystem::RaycastAll(at);
        return !hits.empty() && hits.front().object->Name() == "Illust";
    };
    // The threshold is still 0 before the first frame, so even the transparent half takes the
    // touch. After the Step, -16 falls through, +16 still hits, and +40 lies 8 pixels beyond the
    // right edge.
    EXPECT_TRUE(hit(centre + engine::Vector2{-16, 0}));
    Step();
    EXPECT_FALSE(hit(centre + engine::Vector2{-16, 0}));
    EXPECT_TRUE(hit(centre + engine::Vector2{16, 0}));
    EXPECT_FALSE(hit(centre + engine::Vector2{40, 0}));
}

// 1.5 s is 48 frames: after 47 the callback has not run, and the next one runs it once. The
// particle system is stopped beforehand, so the last check shows that StartEffect did not start
// it.
TEST_F(ScreenHelpersTest, SpawnEffectCallsBackAfterItsDelayWithoutPlaying) {
    auto& object = engine::GameObject::Create("Effect");
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.Stop();
    auto& effect = object.AddComponent<SpawnEffect>();
    effect.DestroyDelay = 1.5f;
    int calls = 0;
    effect.StartEffect([&] { ++calls; });
    EXPECT_EQ(effect.particle.Get(), &particles);
    Step(47);
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(particles.IsPlaying());
}

// The screen's centre, pixel (1000, 500), is the world's origin. At 100 pixels a unit, (1200, 600)
// becomes (2, 1) and (1300, 400) becomes (3, -1).
TEST_F(ScreenHelpersTest, TouchEffectFollowsAPressAndBurstsWhereItIsReleased) {
    engine::UiEventSystem::Start();
    engine::Screen::SetResolution(2000, 1000);
    auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    camera.orthographicSize = 5.0f;  // 100 pixels per world unit
    auto& object = engine::GameObject::Create("TouchEffect");
    // The object stays inactive while its particle systems and camera are assigned, so that they
    // are in place when the component first becomes active.
    object.SetActive(false);
    auto& touch = engine::GameObject::Create("Touch", &object).AddComponent<engine::ParticleSystem>();
    auto& drag = engine::GameObject::Create("Drag", &object).AddComponent<engine::ParticleSystem>();
    auto& effect = object.AddComponent<TouchEffect>();
    effect.ps_touch = &touch;
    effect.ps_drag = &drag;
    effect.cam = &camera;
    object.SetActive(true);
    // Both systems are stopped so that a later IsPlaying can be put down to the press or the
    // release.
    touch.Stop();
    drag.Stop();
    EXPECT_EQ(object.GetScene().Name(), "DontDestroyOnLoad");
    ASSERT_NE(touch.GetGameObject().GetComponent<ParticleController>(), nullptr);
    EXPECT_TRUE(drag.GetGameObject().GetComponent<ParticleController>()->isVisible());

    engine::Input::Post(engine::InputEvent::PointerDown({1000, 500}));
    Step();
    EXPECT_TRUE(effect.mousedown);
    EXPECT_TRUE(drag.IsPlaying());
    EXPECT_FALSE(touch.IsPlaying());
    EXPECT_EQ(drag.GetTransform().Position(), (engine::Vector3{0, 0, 0}));
    engine::Input::Post(engine::InputEvent::PointerMove({1200, 600}));
    Step();
    EXPECT_EQ(drag.GetTransform().Position(), (engine::Vector3{2, 1, 0}));
    engine::Input::Post(engine::InputEvent::PointerUp({1300, 400}));
    Step();
    EXPECT_FALSE(effect.mousedown);
    EXPECT_TRUE(touch.IsPlaying());
    EXPECT_FALSE(drag.IsPlaying());
    EXPECT_EQ(touch.GetTransform().Position(), (engine::Vector3{3, -1, 0}));
}

// The group starts at alpha 0, and a quarter of a second, 8 frames, must be enough for the fade to
// reach full alpha.
TEST_F(ScreenHelpersTest, TouchStartOpensWithTheBaseFade) {
    auto& object = engine::RectTransform::Create("TouchStart").GetGameObject();
    object.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    auto& overlay = object.AddComponent<TouchStart>();
    overlay.Open();
    StepFor(0.25);
    EXPECT_EQ(overlay.canvasGroup()->Alpha(), 1.0f);
}

}  // namespace
}  // namespace plumvale
