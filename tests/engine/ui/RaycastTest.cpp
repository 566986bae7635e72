// UI ray casts: what hides a graphic from them (canvas groups, ray-cast targets, activity, alpha
// thresholds, camera viewports, rect masks), the top-first order within and across canvases, and
// taps that reach only the top button or only a card in view.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::CanvasRenderMode;
using engine::GameObject;
using engine::Image;
using engine::UiEventSystem;
using engine::UiHit;
using engine::Vector2;
using engine::test::MakeCanvas;
using engine::test::MakeGraphic;

constexpr Vector2 kCentre{960, 540};

std::vector<std::string> Names(const std::vector<UiHit>& hits) {
    std::vector<std::string> names;
    for (const UiHit& h : hits) names.push_back(h.object->Name());
    return names;
}

class RaycastTest : public engine::test::UiTest {
protected:
    // Canvas "Main": Panel (with a group) holding Back and, drawn after it, Front.
    void SetUp() override {
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas("Main");
        panel = &MakeGraphic(canvas.GetGameObject(), "Panel", {0, 0}, {600, 400}).GetGameObject();
        group = &panel->AddComponent<CanvasGroup>();
        back = &MakeGraphic(*panel, "Back", {0, 0}, {300, 300});
        front = &MakeGraphic(*panel, "Front", {50, 0}, {100, 100});
        front->GetGameObject().SetTag("HandSlot");
    }

    std::vector<std::string> At(Vector2 p) { return Names(UiEventSystem::RaycastAll(p)); }

    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    Image* back = nullptr;
    Image* front = nullptr;
};

TEST_F(RaycastTest, HitsComeTopFirstWithTheirTags) {
    auto hits = UiEventSystem::RaycastAll(kCentre + Vector2{50, 0});
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Front", "Back", "Panel"}));
    EXPECT_EQ(hits[0].Tag(), "HandSlot");
    EXPECT_EQ(hits[1].Tag(), "Untagged");
    EXPECT_GT(hits[0].depth, hits[1].depth);
    EXPECT_EQ(At(kCentre + Vector2{-100, 0}), (std::vector<std::string>{"Back", "Panel"}));
    EXPECT_EQ(At(kCentre + Vector2{290, 190}), (std::vector<std::string>{"Panel"}));
    EXPECT_TRUE(At(kCentre + Vector2{310, 0}).empty());
    // Edges count as inside.
    EXPECT_EQ(At(kCentre + Vector2{100, 50}).front(), "Front");
    // Reordering siblings changes which is drawn, and hit, first.
    front->GetGameObject().SetAsFirstSibling();
    EXPECT_EQ(At(kCentre + Vector2{50, 0}), (std::vector<std::string>{"Back", "Front", "Panel"}));
}

TEST_F(RaycastTest, CanvasGroupAtZeroAlphaOrNotBlockingHidesItsSubtree) {
    struct Case {
        const char* name;
        float alpha;
        bool blocks;
        bool hidden;
    };
    const Case cases[] = {
        {"visible", 1.0f, true, false},
        {"faint", 0.01f, true, false},
        {"transparent", 0.0f, true, true},
        {"not blocking", 1.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group->SetAlpha(c.alpha);
        group->blocksRaycasts = c.blocks;
        auto hits = At(kCentre + Vector2{50, 0});
        EXPECT_EQ(hits.empty(), c.hidden);
    }
    // A disabled group has no say.
    group->SetEnabled(false);
    EXPECT_EQ(At(kCentre).size(), 3u);
}

TEST_F(RaycastTest, NestedGroupsMultiplyUnlessTheyIgnoreTheirParents) {
    auto& inner = front->GetGameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    inner.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::Combined(front->GetGameObject()).alpha, 0.25f);
    group->blocksRaycasts = false;
    group->interactable = false;
    EXPECT_TRUE(At(kCentre + Vector2{50, 0}).empty());
    inner.ignoreParentGroups = true;
    auto state = CanvasGroup::Combined(front->GetGameObject());
    EXPECT_FLOAT_EQ(state.alpha, 0.5f);
    EXPECT_TRUE(state.interactable);
    EXPECT_EQ(At(kCentre + Vector2{50, 0}), (std::vector<std::string>{"Front"}));
    group->SetAlpha(0.0f);
    EXPECT_EQ(At(kCentre + Vector2{50, 0}), (std::vector<std::string>{"Front"}));
}

TEST_F(RaycastTest, OnlyEnabledActiveRaycastTargetsAreHit) {
    front->raycastTarget = false;
    EXPECT_EQ(At(kCentre + Vector2{50, 0}).front(), "Back");
    front->raycastTarget = true;
    front->SetEnabled(false);
    EXPECT_EQ(At(kCentre + Vector2{50, 0}).front(), "Back");
    front->SetEnabled(true);
    back->GetGameObject().SetActive(false);
    EXPECT_EQ(At(kCentre + Vector2{-100, 0}), (std::vector<std::string>{"Panel"}));
    // A transparent colour still catches touches (an invisible blocker).
    front->SetAlpha(0.0f);
    EXPECT_EQ(At(kCentre + Vector2{50, 0}).front(), "Front");
}

TEST_F(RaycastTest, AlphaThresholdLetsTouchesThroughTransparentPixels) {
    // Left half transparent, right half opaque.
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "half";
    sprite->size = {2, 1};
    auto mask = std::make_shared<engine::AlphaMask>();
    mask->width = 2;
    mask->height = 1;
    mask->alpha = {0.0f, 1.0f};
    sprite->alphaMask = mask;
    front->sprite = sprite;
    struct Case {
        float threshold;
        bool left, right;
    };
    const Case cases[] = {{0.0f, true, true}, {0.5f, false, true}, {1.0f, false, true}, {1.5f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        front->hitAlphaThreshold = c.threshold;
        EXPECT_EQ(At(kCentre + Vector2{25, 0}).front() == "Front", c.left);
        EXPECT_EQ(At(kCentre + Vector2{75, 0}).front() == "Front", c.right);
    }
    // Without a mask the sprite counts as opaque.
    front->sprite = engine::MakeSprite("plain", {2, 1});
    front->hitAlphaThreshold = 0.5f;
    EXPECT_EQ(At(kCentre + Vector2{25, 0}).front(), "Front");
}

TEST_F(RaycastTest, CanvasesAreOrderedBySortingOrderAndOverlayComesFirst) {
    GameObject& eye = GameObject::Create("Camera");
    eye.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = eye.AddComponent<engine::Camera>();
    Canvas& high = MakeCanvas("High", 5);
    Canvas& world = MakeCanvas("Fitted", 100, CanvasRenderMode::ScreenCamera, &camera);
    MakeGraphic(high.GetGameObject(), "HighImage", {0, 0}, {50, 50});
    MakeGraphic(world.GetGameObject(), "CameraImage", {0, 0}, {50, 50});
    EXPECT_EQ(At(kCentre), (std::vector<std::string>{"HighImage", "Front", "Back", "Panel", "CameraImage"}));
    auto casters = UiEventSystem::Raycasters();
    ASSERT_EQ(casters.size(), 3u);
    EXPECT_EQ(casters[0]->GetGameObject().Name(), "High");
    EXPECT_EQ(UiEventSystem::FindRaycaster("Fitted")->GetCanvas(), &world);
    EXPECT_EQ(UiEventSystem::FindRaycaster("Nowhere"), nullptr);
    // One canvas's ray caster sees only its own graphics.
    EXPECT_EQ(Names(UiEventSystem::FindRaycaster("Main")->Raycast(kCentre)),
              (std::vector<std::string>{"Front", "Back", "Panel"}));
    // Outside the camera's viewport the camera canvas is not hit.
    camera.viewportRect = {0, 0, 0.25f, 1};
    EXPECT_EQ(At(kCentre).back(), "Panel");
}

TEST_F(RaycastTest, CameraCanvasesStackByTheirCamerasDepthBeforeTheirSortingOrder) {
    panel->SetActive(false);
    auto camera = [](const char* name, float depth) -> engine::Camera& {
        GameObject& eye = GameObject::Create(name);
        eye.GetTransform().SetLocalPosition({0, 0, -10});
        auto& cam = eye.AddComponent<engine::Camera>();
        cam.depth = depth;
        return cam;
    };
    engine::Camera& scene = camera("SceneCamera", 0);
    engine::Camera& late = camera("LateCamera", 1);
    Canvas& game = MakeCanvas("Game", 50, CanvasRenderMode::ScreenCamera, &scene);
    Canvas& other = MakeCanvas("Other", 10, CanvasRenderMode::ScreenCamera, &scene);
    Canvas& cover = MakeCanvas("Cover", -10000, CanvasRenderMode::ScreenCamera, &late);
    MakeGraphic(game.GetGameObject(), "GameImage", {0, 0}, {50, 50});
    MakeGraphic(other.GetGameObject(), "OtherImage", {0, 0}, {50, 50});
    MakeGraphic(cover.GetGameObject(), "CoverImage", {0, 0}, {50, 50});
    // The later camera's canvas is on top whatever its order; one camera's canvases by order.
    EXPECT_EQ(At(kCentre), (std::vector<std::string>{"CoverImage", "GameImage", "OtherImage"}));
    late.depth = -1;
    EXPECT_EQ(At(kCentre), (std::vector<std::string>{"GameImage", "OtherImage", "CoverImage"}));
}

TEST_F(RaycastTest, NestedCanvasIsLeftToItsOwnRaycaster) {
    GameObject& nested = MakeGraphic(*panel, "Nested", {-100, 0}, {20, 20}).GetGameObject();
    nested.AddComponent<Canvas>();
    EXPECT_EQ(At(kCentre + Vector2{-100, 0}).front(), "Back");
    nested.AddComponent<engine::UiRaycaster>();
    EXPECT_EQ(At(kCentre + Vector2{-100, 0}).front(), "Nested");
}

TEST_F(RaycastTest, GraphicsAddedRemovedAndCopiedAreSeenAtOnce) {
    engine::Destroy(*front);
    Step();
    EXPECT_EQ(At(kCentre + Vector2{50, 0}).front(), "Back");
    front = nullptr;
    GameObject& later = MakeGraphic(*panel, "Later", {50, 0}, {100, 100}).GetGameObject();
    EXPECT_EQ(At(kCentre + Vector2{50, 0}).front(), "Later");
    // A copy made from an inactive template wakes when shown and is hit from then on.
    later.SetActive(false);
    GameObject& copy = engine::Instantiate(later, panel);
    EXPECT_EQ(At(kCentre + Vector2{50, 0}).front(), "Back");
    copy.SetActive(true);
    EXPECT_EQ(At(kCentre + Vector2{50, 0}).front(), "Later(Clone)");
}

TEST_F(RaycastTest, OverlappingButtonsOnTwoCanvasesOnlyTheTopOneIsClicked) {
    int lowClicks = 0;
    int highClicks = 0;
    Canvas& lowCanvas = MakeCanvas("Low", 0);
    Canvas& highCanvas = MakeCanvas("HighCanvas", 1);
    auto& low = MakeGraphic(lowCanvas.GetGameObject(), "LowButton", {0, 0}, {200, 200});
    auto& high = MakeGraphic(highCanvas.GetGameObject(), "HighButton", {0, 0}, {100, 100});
    low.GetGameObject().AddComponent<Button>().onClick.Add([&] { ++lowClicks; });
    high.GetGameObject().AddComponent<Button>().onClick.Add([&] { ++highClicks; });
    panel->SetActive(false);

    Tap(kCentre);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    // Where only the lower button lies, it gets the tap.
    Tap(kCentre + Vector2{80, 80});
    EXPECT_EQ(lowClicks, 1);
    EXPECT_EQ(highClicks, 1);
    // A hidden upper canvas lets the tap through.
    highCanvas.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
    Tap(kCentre);
    EXPECT_EQ(lowClicks, 2);
    EXPECT_EQ(highClicks, 1);
}

TEST_F(RaycastTest, ARectMaskClipsEverythingBelowItToItsRectangle) {
    panel->SetActive(false);
    Canvas& canvas = MakeCanvas("Scroll");
    // A 200 x 100 viewport (with a background of its own) over a wide content.
    Image& viewport = MakeGraphic(canvas.GetGameObject(), "Viewport", {0, 0}, {200, 100});
    auto& mask = viewport.GetGameObject().AddComponent<engine::RectMask>();
    engine::RectTransform& content = engine::test::MakeRect(viewport.GetGameObject(), "Content", {0, 0}, {800, 100});
    MakeGraphic(content.GetGameObject(), "In", {0, 0}, {80, 80});
    MakeGraphic(content.GetGameObject(), "Out", {300, 0}, {80, 80});
    // A nested canvas with its own ray caster, and a smaller mask inside the first.
    GameObject& nested = MakeGraphic(content.GetGameObject(), "Nested", {400, 0}, {40, 40}).GetGameObject();
    nested.AddComponent<Canvas>();
    nested.AddComponent<engine::UiRaycaster>();
    Image& inner = MakeGraphic(content.GetGameObject(), "Inner", {-70, 0}, {20, 20});
    inner.GetGameObject().AddComponent<engine::RectMask>();
    MakeGraphic(inner.GetGameObject(), "Deep", {0, 0}, {60, 60});

    EXPECT_EQ(At(kCentre), (std::vector<std::string>{"In", "Viewport"}));
    EXPECT_TRUE(At(kCentre + Vector2{300, 0}).empty());
    EXPECT_TRUE(At(kCentre + Vector2{400, 0}).empty());
    EXPECT_EQ(At(kCentre + Vector2{-70, 0}), (std::vector<std::string>{"Deep", "Inner", "Viewport"}));
    EXPECT_EQ(At(kCentre + Vector2{-90, 0}), (std::vector<std::string>{"Viewport"}));  // outside the inner mask
    // Scrolled by 300: the second card is in view, the first out of it.
    content.SetAnchoredPosition({-300, 0});
    EXPECT_EQ(At(kCentre), (std::vector<std::string>{"Out", "Viewport"}));
    EXPECT_TRUE(At(kCentre + Vector2{-300, 0}).empty());
    content.SetAnchoredPosition({-400, 0});
    EXPECT_EQ(At(kCentre), (std::vector<std::string>{"Nested", "Viewport"}));
    // A disabled mask clips nothing.
    mask.SetEnabled(false);
    EXPECT_EQ(At(kCentre + Vector2{-400, 0}).front(), "In");
    EXPECT_EQ(At(kCentre + Vector2{-100, 0}).front(), "Out");
}

TEST_F(RaycastTest, ACardScrolledOutOfItsViewportCannotBePressed) {
    panel->SetActive(false);
    Canvas& canvas = MakeCanvas("Grid");
    GameObject& viewport =
        engine::test::MakeRect(canvas.GetGameObject(), "Viewport", {0, 0}, {200, 100}).GetGameObject();
    viewport.AddComponent<engine::RectMask>();
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.vertical = false;
    engine::RectTransform& content = engine::test::MakeRect(viewport, "Content", {300, 0}, {800, 100});
    scroll.content = content;
    int clicks[2] = {0, 0};
    engine::RectTransform* cards[2] = {};
    for (int i = 0; i < 2; ++i) {
        Image& card =
            MakeGraphic(content.GetGameObject(), "Card" + std::to_string(i), {-300.0f + 500.0f * i, 0}, {80, 80});
        card.GetGameObject().AddComponent<Button>().onClick.Add([&clicks, i] { ++clicks[i]; });
        cards[i] = &card.GetRectTransform();
    }
    auto centreOf = [&cards](int i) { return cards[i]->LocalToWorld(cards[i]->GetRect().Center()).XY(); };

    Tap(centreOf(0));
    Tap(centreOf(1));  // drawn past the viewport's right edge
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 0);
    scroll.SetHorizontalNormalizedPosition(1.0f);
    Tap(centreOf(0));
    Tap(centreOf(1));
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 1);
}

}  // namespace
