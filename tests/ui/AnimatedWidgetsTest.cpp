// The animated widgets: sliding panels, the growing line, the sprite grid, the fade group and
// the tween owner.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PolyLine.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "ui/FadeGroup.h"
#include "ui/LineDrawer.h"
#include "ui/MovingPanel.h"
#include "ui/SpriteGridLayout.h"
#include "ui/TweenKill.h"

namespace plumvale {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::test::MakeCanvas;
using engine::test::MakeRect;
using engine::test::NearVec;

class AnimatedWidgetsTest : public engine::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(AnimatedWidgetsTest, AMovingPanelSlidesInFromItsSideOverItsDuration) {
    struct Case {
        const char* name;
        MovingPanel::Side side;
        MovingPanel::Standard standard;
        // Units per second or seconds, depending on standard.
        float value;
        // Where the slide in begins and the slide out ends; the axis that does not move keeps its
        // resting value.
        Vector2 start;
        // For the speed cases this is the panel's own size along the axis divided by the speed,
        // 1000 / 2000 and 200 / 400, not the distance travelled, which is 740 and 530.
        double seconds;
    };
    // Canvas 1920 x 1080; a 1000 x 200 panel pivoted at its centre: R.x = -500, R.y = -100.
    const Case cases[] = {
        {"left at speed 2000", MovingPanel::Side::LEFT, MovingPanel::Standard::SPEED, 2000, {-710, 40}, 0.5},
        {"right over 0.3 s", MovingPanel::Side::RIGHT, MovingPanel::Standard::TIME, 0.3f, {710, 40}, 0.3},
        {"down at speed 400", MovingPanel::Side::DOWN, MovingPanel::Standard::SPEED, 400, {30, -490}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectTransform& rect = MakeRect(canvas->GetGameObject(), c.name, {30, 40}, {1000, 200});
        auto& panel = rect.GetGameObject().AddComponent<MovingPanel>();
        panel.direction = c.side;
        panel.standard = c.standard;
        (c.standard == MovingPanel::Standard::SPEED ? panel.speed : panel.time) = c.value;
        EXPECT_FLOAT_EQ(panel.Duration(), static_cast<float>(c.seconds));
        panel.PlayInAnimation();
        // The panel must jump to its start at once, before any frame runs. The expected -710 is
        // half the canvas less a quarter of the panel, 960 - 250, and -490 is 540 - 50 in the same
        // way.
        NearVec(rect.AnchoredPosition(), c.start);
        // Stops 1/32 s short of the end, where the panel must still be visibly away from its
        // place; the single step after that must bring it home. A slide that is too fast or too
        // slow fails one of the two checks.
        StepFor(c.seconds - 1.0 / 32.0);
        EXPECT_GT(std::abs(rect.AnchoredPosition().x - 30) + std::abs(rect.AnchoredPosition().y - 40), 0.5f);
        Step();
        NearVec(rect.AnchoredPosition(), {30, 40});

        panel.PlayOutAnimation();
        StepFor(c.seconds);
        NearVec(rect.AnchoredPosition(), c.start);
        // Set puts the panel back in its resting place without a frame in between.
        panel.Set();
        NearVec(rect.AnchoredPosition(), {30, 40});
    }
}

TEST_F(AnimatedWidgetsTest, ALineDrawerGrowsEachSegmentInItsDuration) {
    GameObject& object = MakeRect(canvas->GetGameObject(), "Line", {0, 0}, {500, 500}).GetGameObject();
    auto& poly = object.AddComponent<engine::PolyLine>();
    auto& drawer = object.AddComponent<LineDrawer>();
    drawer.line = &poly;
    std::vector<std::pair<int, double>> added;
    std::optional<double> ended;
    const std::vector<Vector2> points = {{0, 0}, {100, 0}, {100, 50}};
    drawer.StartRoutine(drawer.AddPointWithAnimation(
        points, [&](int index) { added.emplace_back(index, engine::Time::ScaledTime()); },
        [&] { ended = engine::Time::ScaledTime(); }));
    // No step has run yet: the routine goes on to its first wait inside StartRoutine, so the first
    // point is reported at time 0.
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].first, 0);
    EXPECT_EQ(added[0].second, 0.0);
    Step(2);
    ASSERT_EQ(poly.points.size(), 2u);
    // The segment grows by moving its last point, which is now somewhere between (0, 0) and (100,
    // 0).
    EXPECT_GT(poly.points[1].x, 0.0f);
    EXPECT_LT(poly.points[1].x, 100.0f);
    // Must be an ASSERT, because ended is dereferenced below.
    ASSERT_TRUE(RunUntil(32, [&] { return ended.has_value(); }));
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[1].first, 1);
    // Each segment takes 0.1 s, but its end is only noticed on a frame. The tolerance is a little
    // over one 1/32 s frame here and a little over two for the second segment, where the delays
    // can add up.
    EXPECT_NEAR(added[1].second, 0.1, 0.04);
    EXPECT_EQ(added[2].first, 2);
    EXPECT_NEAR(added[2].second, 0.2, 0.07);
    EXPECT_GE(*ended, added[2].second);
    // Compared exactly: each point must finish on the given value, not on the last step of the
    // interpolation.
    EXPECT_EQ(poly.points, points);
    EXPECT_FALSE(poly.relativeSize);
    drawer.ClearPoints();
    EXPECT_TRUE(poly.points.empty());
}

TEST_F(AnimatedWidgetsTest, ASpriteGridFillsRowsAndShowsAtMostItsMaximum) {
    GameObject& layoutObject = GameObject::Create("Buffs");
    layoutObject.GetTransform().SetPosition({10, 20, 5});
    auto& grid = layoutObject.AddComponent<SpriteGridLayout>();
    GameObject& prefab = GameObject::Create("Icon");
    grid.prefab = &prefab.AddComponent<engine::SpriteRenderer>();
    // The checks below see this call as a scale of 0.5 and cells 1 apart. If any part of the
    // refused call after it were kept, they would fail.
    grid.Set(0.5f, 0.5f, 1, 1, 0);
    grid.Set(2, 2, -1, 1, 1);  // refused whole: a negative step
    grid.fixCount = 3;
    grid.MaxCount = 4;
    // Cell k lies k % 3 to the right of the layout's position and k / 3 above it, so k = 4 gives
    // (10 + 1, 20 + 1).
    const std::vector<engine::Vector3> cells = {{10, 20, 5}, {11, 20, 5}, {12, 20, 5}, {10, 21, 5}, {11, 21, 5}};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        GameObject* copy = grid.AddSprite();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetTransform().Position(), cells[k]) << k;
        EXPECT_EQ(copy->GetTransform().LocalScale(), (engine::Vector3{0.5f, 0.5f, 1}));
        // The fifth copy is still made and placed, but stays inactive because only four may show.
        EXPECT_EQ(copy->ActiveSelf(), k < 4) << k;
    }
    // Fetched before the removal, which shifts the later entries down by one.
    GameObject* fifth = grid.objs[4].Get();
    grid.RemoveSprite(1);
    EXPECT_TRUE(fifth->ActiveSelf());
    // Now at index 3, it takes the first cell of the second row, and being among the first four it
    // is shown.
    EXPECT_EQ(fifth->GetTransform().Position(), (engine::Vector3{10, 21, 5}));
    EXPECT_EQ(grid.objs.size(), 4u);

    grid.fixCount = 0;
    // With zero columns there is no cell to compute, so the answer is null rather than a copy.
    EXPECT_EQ(grid.AddSprite(), nullptr);
}

TEST_F(AnimatedWidgetsTest, AFadeGroupDisabledMidFadeEndsFullyVisible) {
    GameObject& row = GameObject::Create("Row");
    auto& fade = row.AddComponent<FadeGroup>();
    // The test never assigns group, so the component has to provide it when it is added.
    ASSERT_TRUE(fade.group.IsAlive());
    fade.SetVisible(false);
    fade.PlayFadeIn(0.5f, 0.25f);
    // The row takes input from the start of the fade, while it is still transparent.
    EXPECT_TRUE(fade.group->blocksRaycasts);
    StepFor(0.5);
    // Checks that the fade is really under way; otherwise disabling the row would interrupt
    // nothing.
    EXPECT_GT(fade.group->Alpha(), 0.0f);
    EXPECT_LT(fade.group->Alpha(), 1.0f);
    row.SetActive(false);
    // Disabling jumps to full visibility, so a row switched on again later is not left half
    // transparent.
    EXPECT_EQ(fade.group->Alpha(), 1.0f);
    EXPECT_FALSE(fade.tween.IsActive());
}

TEST_F(AnimatedWidgetsTest, TweenKillKeepsATweenOnceAndKillsItsTweensWhenDisabled) {
    GameObject& object = GameObject::Create("Owner");
    auto& owner = object.AddComponent<TweenKill>();
    auto& group = object.AddComponent<engine::CanvasGroup>();
    engine::Tween fade = engine::UiTweens::Fade(group, 0.0f, 1.0f);
    owner.Add(fade);
    owner.Add(fade);
    // The second Add of the same tween is ignored.
    EXPECT_EQ(owner.tweens.size(), 1u);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.Append(engine::UiTweens::Fade(group, 0.5f, 1.0f));
    owner.Add(sequence);
    Step(4);
    object.SetActive(false);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    // The tween must be stopped where it was, not ended by running it to completion.
    EXPECT_FALSE(fade.IsComplete());
    EXPECT_TRUE(owner.tweens.empty());
}

}  // namespace
}  // namespace plumvale
