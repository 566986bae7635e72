// Rectangles, canvases, cameras and the screen: corners and conversions against hand-computed
// values for anchors, pivots and the three canvas modes; parents that resize; the letterbox.
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Camera;
using engine::Canvas;
using engine::CanvasRenderMode;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Screen;
using engine::UiSpace;
using engine::Vector2;
using engine::Vector3;
using engine::test::NearVec;

// Adds nothing to its base. Tests that set no resolution of their own count on a 1920 x 1080
// screen at the start, and their expected numbers are worked out from it.
class SpaceTest : public engine::test::UiTest {};

// The fields up to sizeDelta are what the test sets; the rest is what it must read back. In
// "stretched" the anchors span the whole parent, so the size is 400 - 20 by 200 - 10, which gives
// corners at (-190, -95) and (190, 95).
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    // Where the pivot lands in the parent's space: the anchor point plus the anchored position.
    // For "top band" that is (0, 100) + (0, -5) = (0, 95); with the pivot on the top edge, the 60
    // of height reach down to 35.
    Vector2 localPosition;
    Vector2 lowerLeft, upperRight;  // corners in the parent's space
};

// Parent: 400 x 200, centred on its pivot, so its rectangle is (-200, -100) to (200, 100).
const AnchorCase kAnchorCases[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {10, 20}, {-40, -5}, {60, 45}},
    {"lower left", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 30}, {-195, -95}, {-195, -95}, {-145, -65}},
    {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {0, 0}, {-190, -95}, {190, 95}},
    {"upper right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 40}, {190, 90}, {110, 50}, {190, 90}},
    {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 60}, {0, 95}, {-200, 35}, {200, 95}},
};

TEST_F(SpaceTest, AnchorsPivotsAndSizesPlaceTheRectangle) {
    // The parent sits under a plain object at (1000, 500) scaled by 2, so world corners are
    // (1000, 500) + 2 x the corners in the parent's space.
    GameObject& holder = GameObject::Create("Holder");
    holder.GetTransform().SetLocalPosition({1000, 500, 0});
    holder.GetTransform().SetLocalScale({2, 2, 1});
    // Its anchored position is left alone, so its pivot falls on the holder's origin and the
    // holder's place and scale alone decide the world corners.
    RectTransform& parent = RectTransform::Create("Parent", &holder);
    parent.SetSizeDelta({400, 200});
    for (const AnchorCase& c : kAnchorCases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = RectTransform::Create(c.name, parent);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchored);
        // For "lower left" the anchor is the parent's corner (-200, -100), so an anchored position
        // of (5, 5) gives (-195, -95).
        NearVec(rect.GetTransform().LocalPosition().XY(), c.localPosition);
        NearVec(rect.AnchoredPosition(), c.anchored);
        auto local = rect.LocalCorners();
        // Local corners are measured from the rectangle's own pivot, so its local position is
        // added to reach the parent's space. For "centre" that is (10, 20) + (-50, -25) = (-40,
        // -5).
        NearVec(c.localPosition + local[0].XY(), c.lowerLeft);
        NearVec(c.localPosition + local[2].XY(), c.upperRight);
        auto world = rect.WorldCorners();
        // World corners run lower left, upper left, upper right, lower right. The expected values
        // for 1 and 3 therefore mix one coordinate from each of the two listed corners.
        NearVec(world[0].XY(), Vector2{1000, 500} + c.lowerLeft * 2.0f);
        NearVec(world[1].XY(), Vector2{1000 + c.lowerLeft.x * 2, 500 + c.upperRight.y * 2});
        NearVec(world[2].XY(), Vector2{1000, 500} + c.upperRight * 2.0f);
        NearVec(world[3].XY(), Vector2{1000 + c.upperRight.x * 2, 500 + c.lowerLeft.y * 2});
    }
}

TEST_F(SpaceTest, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
    RectTransform& parent = RectTransform::Create("Parent");
    parent.SetSizeDelta({400, 200});
    RectTransform& corner = RectTransform::Create("Corner", parent);
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({80, 40});
    corner.SetAnchoredPosition({-10, -10});
    RectTransform& fill = RectTransform::Create("Fill", parent);
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({-20, -10});
    RectTransform& inner = RectTransform::Create("Inner", fill);
    inner.SetAnchors({0, 0}, {0, 0});
    inner.SetPivot({0, 0});
    inner.SetSizeDelta({10, 10});
    inner.SetAnchoredPosition({1, 1});

    // No frame is stepped before the checks below, so the new size must reach children and
    // grandchildren without waiting for one.
    parent.SetSizeDelta({600, 300});

    // The parent's upper-right corner is now (300, 150), and the anchored position (-10, -10) is
    // taken from there.
    NearVec(corner.GetTransform().LocalPosition().XY(), {290, 140});
    NearVec(corner.AnchoredPosition(), {-10, -10});
    NearVec(fill.Size(), {580, 290});
    // The grandchild keeps its place at its parent's lower-left corner, which moved.
    NearVec(inner.GetTransform().LocalPosition().XY(), {-290 + 1, -145 + 1});

    // Width and height setters keep the anchors and change the size delta.
    fill.SetWidth(300);
    // With stretched anchors the size delta is the difference from the parent's span: 300 - 600 =
    // -300. The height delta stays at -10.
    NearVec(fill.SizeDelta(), {-300, -10});
    NearVec(fill.Size(), {300, 290});
    corner.SetHeight(55);
    // Here both anchors are the same point, so the span is zero and the size delta equals the size
    // itself.
    NearVec(corner.SizeDelta(), {80, 55});

    // A new pivot keeps the anchored position: the rectangle moves around it.
    RectTransform& centre = RectTransform::Create("Centre", parent);
    centre.SetSizeDelta({100, 50});
    centre.SetAnchoredPosition({10, 20});
    centre.SetPivot({0, 0});
    NearVec(centre.AnchoredPosition(), {10, 20});
    // The rectangle is given relative to its pivot. With the pivot at the lower-left corner its
    // minimum is (0, 0), where a centred pivot would give (-50, -25).
    NearVec(centre.GetRect().Min(), {0, 0});

    // Moving the Transform moves the rectangle (what a tween of the position does).
    centre.GetTransform().SetLocalPosition({30, 40, 0});
    // The anchors sit at the parent's centre, which is also its origin, so the local and the
    // anchored position are the same numbers here.
    NearVec(centre.AnchoredPosition(), {30, 40});
}

TEST_F(SpaceTest, ScreenOverlayCanvasCoversTheScreenAtItsScaleFactor) {
    // A child anchored at the canvas's lower-left corner, 200 x 100, at (100, 50) canvas units.
    struct Case {
        float scaleFactor;
        Vector2 lowerLeft, upperRight;  // screen pixels
        Vector2 screenProbe, localProbe;
    };
    const Case cases[] = {
        {1.0f, {100, 50}, {300, 150}, {150, 100}, {50, 50}},
        {2.0f, {200, 100}, {600, 300}, {400, 200}, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaleFactor);
        Canvas& canvas = engine::test::MakeCanvas("Overlay");
        canvas.scaleFactor = c.scaleFactor;
        // The scale factor is a plain field, so the canvas is synced explicitly before its size is
        // read.
        canvas.SyncToScreen();
        // The canvas measures the screen in its own units: at scale factor 2 it is 960 x 540, and
        // the child's corner at (100, 50) units lies on pixel (200, 100).
        NearVec(canvas.GetRectTransform().Size(), Vector2{1920, 1080} / c.scaleFactor);
        RectTransform& child = RectTransform::Create("Child", canvas.GetRectTransform());
        child.SetAnchors({0, 0}, {0, 0});
        child.SetPivot({0, 0});
        child.SetSizeDelta({200, 100});
        child.SetAnchoredPosition({100, 50});
        auto world = child.WorldCorners();
        NearVec(world[0].XY(), c.lowerLeft);
        NearVec(world[2].XY(), c.upperRight);
        // An overlay canvas needs no camera, hence the null. At scale 2 the probe (400, 200) lies
        // (200, 100) pixels from the child's corner, which is (100, 50) in local units.
        NearVec(UiSpace::ScreenToLocal(child, c.screenProbe, nullptr), c.localProbe);
        NearVec(UiSpace::ScreenCenterOf(child), (c.lowerLeft + c.upperRight) * 0.5f);
        EXPECT_TRUE(UiSpace::RectContainsScreenPoint(child, c.screenProbe, nullptr));
        // One pixel beyond the lower-left corner on both axes must already count as outside.
        EXPECT_FALSE(UiSpace::RectContainsScreenPoint(child, c.lowerLeft - Vector2{1, 1}, nullptr));
        // Removes this case's canvas and steps a frame before the next case builds another one of
        // the same name.
        engine::Destroy(canvas.GetGameObject());
        Step();
    }
}

TEST_F(SpaceTest, CameraAndWorldCanvasesMapScreenPointsThroughTheCamera) {
    // Camera at (0, 0, -10), half height 5 units over 1080 pixels: 10/1080 world units a pixel.
    GameObject& eye = GameObject::Create("Camera");
    eye.GetTransform().SetLocalPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    // World units per screen pixel; its inverse, 108 pixels per unit, turns world distances back
    // into pixels below.
    const float unit = 10.0f / 1080.0f;

    Canvas& fitted = engine::test::MakeCanvas("Fitted", 0, CanvasRenderMode::ScreenCamera, &camera);
    // The canvas stands 100 units in front of the camera: -10 + 100 = 90. Its size remains 1920 x
    // 1080, so its units still match screen pixels.
    EXPECT_NEAR(fitted.GetTransform().Position().z, 90.0f, 1e-4f);
    NearVec(fitted.GetRectTransform().Size(), {1920, 1080});
    RectTransform& child = RectTransform::Create("Child", fitted.GetRectTransform());
    child.SetAnchors({0, 0}, {0, 0});
    child.SetPivot({0, 0});
    child.SetSizeDelta({200, 100});
    child.SetAnchoredPosition({100, 50});
    NearVec(child.WorldCorners()[0].XY(), {(100 - 960) * unit, (50 - 540) * unit}, 1e-4f);
    // No camera is passed here, yet the result is in pixels: the conversion has to find the camera
    // through the child's canvas.
    NearVec(UiSpace::LocalToScreen(child, {0, 0}), {100, 50});
    NearVec(UiSpace::ScreenToLocal(child, {150, 100}, &camera), {50, 50});

    // A world canvas at (2, 1), 400 x 200 units of 0.01.
    Canvas& placed = engine::test::MakeCanvas("Placed", 0, CanvasRenderMode::World, &camera);
    RectTransform& board = placed.GetRectTransform();
    // Unlike the fitted canvas, this one gets its size, place and scale by hand, as a world canvas
    // is an object in the scene.
    board.SetSizeDelta({400, 200});
    board.GetTransform().SetLocalPosition({2, 1, 0});
    board.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    Vector2 centre = UiSpace::WorldToScreen({2, 1, 0}, &camera);
    // Two units right and one up from the screen's centre: (960 + 216, 540 + 108) = (1176, 648).
    NearVec(centre, {960 + 2 / unit, 540 + 1 / unit}, 1e-2f);
    NearVec(UiSpace::ScreenToLocal(board, centre, &camera), {0, 0}, 1e-2f);
    // 0.1 world units are 10.8 pixels on the screen and, at a scale of 0.01, 10 units on the
    // board.
    NearVec(UiSpace::ScreenToLocal(board, centre + Vector2{0.1f / unit, 0}, &camera), {10, 0}, 1e-2f);
    EXPECT_EQ(placed.EventCamera(), &camera);

    // A world canvas without a camera goes through the main camera.
    placed.worldCamera = nullptr;
    // No camera carries the main tag yet, so there is nothing to fall back on. Tagging the eye
    // changes the answer at the next call, with no frame in between.
    EXPECT_EQ(placed.EventCamera(), nullptr);
    eye.SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(placed.EventCamera(), &camera);
}

TEST_F(SpaceTest, CameraConversionsFollowItsPlaceSizeAndViewport) {
    Screen::SetResolution(800, 600);
    GameObject& eye = GameObject::Create("Camera");
    eye.GetTransform().SetLocalPosition({3, -2, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 4;  // 8 units over 600 pixels
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    // The z of a screen point is the distance in front of the camera, so 10 gives world z 0 and 5
    // gives -5. Horizontally, 400 pixels are 400 * 8 / 600 = 5.33 units.
    const Case cases[] = {
        {{400, 300, 0}, {3, -2, -10}},
        {{0, 0, 10}, {3 - 400 * 8.0f / 600, -6, 0}},
        {{800, 600, 5}, {3 + 400 * 8.0f / 600, 2, -5}},
    };
    for (const Case& c : cases) {
        Vector3 world = camera.ScreenToWorldPoint(c.screen);
        EXPECT_TRUE(Vector3::Approximately(world, c.world, 1e-4f)) << world.x << "," << world.y << "," << world.z;
        EXPECT_TRUE(Vector3::Approximately(camera.WorldToScreenPoint(world), c.screen, 1e-3f));
    }
    EXPECT_NEAR(camera.Aspect(), 800.0f / 600.0f, 1e-6f);

    // The right half of the screen: the view's centre moves to that half's centre.
    camera.viewportRect = {0.5f, 0, 0.5f, 1};
    // The pixel rectangle is the viewport's share of the 800 x 600 screen. Its aspect falls to
    // 2/3, while the view stays 8 units high.
    EXPECT_EQ(camera.PixelRect(), (Rect{400, 0, 400, 600}));
    EXPECT_NEAR(camera.Aspect(), 400.0f / 600.0f, 1e-6f);
    EXPECT_TRUE(Vector3::Approximately(camera.ScreenToWorldPoint({600, 300, 0}), {3, -2, -10}, 1e-4f));
    // The upper-right corner is half of 400 pixels to the right, 2.67 units, and 4 units up from y
    // -2. A z of 0 stays in the camera's own plane.
    EXPECT_TRUE(Vector3::Approximately(camera.ViewportToWorldPoint({1, 1, 0}), {3 + 200 * 8.0f / 600, 2, -10}, 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(camera.WorldToViewportPoint({3, -2, 0}), {0.5f, 0.5f, 10}, 1e-4f));
}

TEST_F(SpaceTest, MainCameraIsTheFirstEnabledTaggedOne) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& other = GameObject::Create("Other").AddComponent<Camera>();
    GameObject& mainObject = GameObject::Create("Main");
    mainObject.SetTag(Camera::kMainCameraTag);
    Camera& main = mainObject.AddComponent<Camera>();
    // The untagged camera was created earlier and is enabled, but without the tag it is passed
    // over.
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    // A disabled camera no longer counts, even though its object keeps the tag.
    EXPECT_EQ(Camera::Main(), nullptr);
    other.GetGameObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(), &other);
}

TEST_F(SpaceTest, LetterboxFitsListedCamerasToItsAspect) {
    GameObject& holder = GameObject::Create("Letterbox");
    auto& letterbox = holder.AddComponent<engine::Letterbox>();
    letterbox.targetAspect = 4.0f / 3.0f;
    Camera& centred = GameObject::Create("A").AddComponent<Camera>();
    Camera& left = GameObject::Create("B").AddComponent<Camera>();
    Camera& untouched = GameObject::Create("C").AddComponent<Camera>();
    letterbox.AddCamera(centred);
    // The second argument shares out the spare room: x 0 puts the view against the left edge,
    // where the default leaves half of the 0.25 on either side, hence 0.125.
    letterbox.AddCamera(left, {0, 0.5f});
    letterbox.Refit();
    // 16:9 screen, 4:3 target: width 0.75 of the screen, bars at the sides.
    EXPECT_EQ(centred.viewportRect, (Rect{0.125f, 0, 0.75f, 1}));
    EXPECT_EQ(left.viewportRect, (Rect{0, 0, 0.75f, 1}));
    EXPECT_EQ(untouched.viewportRect, (Rect{0, 0, 1, 1}));
    EXPECT_NEAR(centred.Aspect(), 4.0f / 3.0f, 1e-5f);

    // A portrait screen: full width, bars above and below, fitted in the next frame.
    Screen::SetResolution(1080, 1920);
    // Wider than the portrait screen, so the height gives way: 0.5625 / 1.7778 is about 0.316,
    // leaving about 0.342 both below and above.
    letterbox.targetAspect = 16.0f / 9.0f;
    Step();
    float height = (1080.0f / 1920.0f) / (16.0f / 9.0f);
    EXPECT_NEAR(centred.viewportRect.height, height, 1e-6f);
    EXPECT_NEAR(centred.viewportRect.y, (1 - height) / 2, 1e-6f);
    EXPECT_NEAR(centred.viewportRect.width, 1.0f, 1e-6f);

    // This camera is already listed. After adding it again, a single removal must leave no entry
    // for it.
    letterbox.AddCamera(centred);
    letterbox.RemoveCamera(centred);
    ASSERT_EQ(letterbox.cameras.size(), 1u);
    EXPECT_TRUE(letterbox.cameras[0].camera.Is(&left));
}

TEST_F(SpaceTest, ACameraJoinsAndLeavesTheScenesLetterboxFittedAtOnce) {
    Camera& map = GameObject::Create("Map").AddComponent<Camera>();
    EXPECT_FALSE(engine::Letterbox::Join(map));  // no letterbox in the scene: nothing changes
    EXPECT_EQ(map.viewportRect, (Rect{0, 0, 1, 1}));
    // Leaving when there is no letterbox must be harmless too.
    engine::Letterbox::Leave(map);

    auto& letterbox = GameObject::Create("Letterbox").AddComponent<engine::Letterbox>();
    letterbox.targetAspect = 4.0f / 3.0f;
    Camera& listed = GameObject::Create("Listed").AddComponent<Camera>();
    letterbox.AddCamera(listed);
    ASSERT_TRUE(engine::Letterbox::Join(map));
    // Every listed camera is fitted within the call, not at the letterbox's next pass.
    EXPECT_EQ(map.viewportRect, (Rect{0.125f, 0, 0.75f, 1}));
    EXPECT_EQ(listed.viewportRect, (Rect{0.125f, 0, 0.75f, 1}));
    EXPECT_TRUE(letterbox.Enabled());

    // Joins a second time with another alignment, which moves the view to x 0; the last check of
    // this test relies on that.
    engine::Letterbox::Join(map, {0, 0.5f});
    engine::Letterbox::Leave(map);  // every entry of it
    ASSERT_EQ(letterbox.cameras.size(), 1u);
    EXPECT_TRUE(letterbox.cameras[0].camera.Is(&listed));
    // A camera still listed would be refitted to the new shape in the next frame, so the unchanged
    // viewport shows that the map has really left.
    Screen::SetResolution(1080, 1920);
    Step();
    EXPECT_EQ(map.viewportRect, (Rect{0, 0, 0.75f, 1})) << "a camera that left keeps its last viewport";
}

TEST_F(SpaceTest, ACameraDrawsTheLayersOfItsCullingMask) {
    using engine::Layers;
    // Bits 0, 1, 2, 4 and 5 are set; bit 3 is not. The loop over camera layers below spells out
    // the same set.
    EXPECT_EQ(Layers::kBuiltinMask, 0b110111);
    for (const char* name : {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI"}) {
        const int layer = Layers::NameToLayer(name);
        // Asserted rather than expected, because the checks after it use the layer as an index.
        ASSERT_GE(layer, 0) << name;
        EXPECT_EQ(Layers::LayerToName(layer), name);
        EXPECT_TRUE(Layers::Contains(Layers::kBuiltinMask, layer)) << name;
    }
    EXPECT_EQ(Layers::NameToLayer("IngameLayer_Contents"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::LayerToName(3), "");
    // Layers run from 0 to 31. A number outside that range must give an empty mask, since shifting
    // a 32-bit value by 32 is undefined in C++.
    EXPECT_EQ(Layers::MaskOf(32), 0);

    Camera& camera = GameObject::Create("Map").AddComponent<Camera>();
    // Layer 31 is included because it is the top bit of a 32-bit mask, the sign bit when the mask
    // is signed.
    for (int layer : {0, 3, 8, 31}) EXPECT_TRUE(camera.Renders(layer)) << "every layer unless set: " << layer;
    camera.cullingMask = Layers::kBuiltinMask;
    for (int layer = 0; layer < 32; ++layer) {
        EXPECT_EQ(camera.Renders(layer), layer <= 2 || layer == 4 || layer == 5) << layer;
    }
    EXPECT_FALSE(camera.Renders(-1));
    // The mask must survive copying, so a camera made from another one draws the same layers.
    EXPECT_EQ(engine::Instantiate(camera.GetGameObject()).GetComponent<Camera>()->cullingMask, Layers::kBuiltinMask);
}

TEST_F(SpaceTest, ScreenSettingsAndCanvasesFollowTheScreenSize) {
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1920, 1080}));
    Canvas& canvas = engine::test::MakeCanvas("Overlay");
    // The canvas is checked straight after this call without a frame step, so it has to follow the
    // new size at once. Its position is the screen's centre, (640, 360).
    Screen::SetResolution(1280, 720);
    NearVec(canvas.GetRectTransform().Size(), {1280, 720});
    NearVec(canvas.GetTransform().Position().XY(), {640, 360});
    // As long as no safe area has been set, it is the whole screen and changes with it.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1280, 720}));
    Screen::SetSafeArea({0, 40, 1280, 640});
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 40, 1280, 640}));
    Screen::ClearSafeArea();
    // Clearing drops the set area, 40 pixels short at top and bottom, and returns to the full
    // height.
    EXPECT_EQ(Screen::SafeArea().height, 720);
    Screen::SetSleepTimeout(Screen::kNeverSleep);
    Screen::SetVSyncCount(0);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::kNeverSleep);
    EXPECT_EQ(Screen::VSyncCount(), 0);
}

}  // namespace
