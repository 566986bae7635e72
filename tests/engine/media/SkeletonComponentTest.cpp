// Skeleton components: loading with the default skin, the frame advance on its clock, destroy,
// and the UI form as a graphic.
#include "engine/media/SkeletonComponents.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/media/SkeletonTestData.h"
#include "tests/support/fixture/EngineTest.h"

namespace engine {
namespace {

// Runs skeleton components inside the engine's frame loop, where each frame advances the state by
// 1/32 s on the component's clock. Initialize builds the state from the data, a skin and a
// starting animation, and State is usable for playback after that. The UI component is also a
// Graphic, and once loaded its colour and the skeleton's tint are one value, whichever side
// changes it.
class SkeletonComponentTest : public test::EngineTest {};

TEST_F(SkeletonComponentTest, InitializeUsesDefaultSkinAndLoopsTrackZero) {
    auto& object = GameObject::Create("Hero");
    auto& graphic = object.AddComponent<SkeletonGraphic>();
    // Null data is reported by the return value and leaves the component unloaded.
    EXPECT_FALSE(graphic.Initialize(nullptr));
    EXPECT_FALSE(graphic.IsLoaded());
    ASSERT_TRUE(graphic.Initialize(test::TestSkeleton(), "", "Idle"));
    EXPECT_EQ(graphic.State().Skin(), "Star1");
    EXPECT_TRUE(graphic.State().Current()->loop);

    auto& renderer = GameObject::Create("Unit").AddComponent<SkeletonRenderer>();
    renderer.Initialize(test::TestSkeleton(), "Star2", "Attack");
    renderer.SetTintBlack(true);
    // Changes the running state only. Reinitialize goes back to the animation given to Initialize,
    // so Attack must return.
    renderer.State().SetAnimation("Die", false);
    renderer.State().SetTimeScale(0.5f);
    ASSERT_TRUE(renderer.Reinitialize());
    EXPECT_EQ(renderer.State().Skin(), "Star2");
    EXPECT_EQ(renderer.State().Current()->animation, "Attack");
    // The time scale and the black tint are settings that survive the rebuild, unlike the current
    // animation.
    EXPECT_FLOAT_EQ(renderer.State().TimeScale(), 0.5f);
    EXPECT_TRUE(renderer.TintBlack());
}

TEST_F(SkeletonComponentTest, TimeScaleZeroFreezesFrameAndManualUpdates) {
    auto& graphic = GameObject::Create("Hero").AddComponent<SkeletonGraphic>();
    graphic.Initialize(test::TestSkeleton(), "", "Idle");
    Step(2);
    const float before = graphic.State().Current()->time;
    // Makes sure that the animation was moving, or the comparison at the end would prove nothing.
    EXPECT_GT(before, 0.0f);
    graphic.State().SetTimeScale(0.0f);
    Step(4);
    // The state's own scale applies to direct updates too, not just to the frame advance.
    graphic.State().Update(0.25f);
    EXPECT_FLOAT_EQ(graphic.State().Current()->time, before);
}

TEST_F(SkeletonComponentTest, ClockDecidesWhetherWorldTimeScaleStopsIt) {
    auto& scaled = GameObject::Create("A").AddComponent<SkeletonRenderer>();
    auto& unscaled = GameObject::Create("B").AddComponent<SkeletonRenderer>();
    scaled.Initialize(test::TestSkeleton(), "", "Idle");
    unscaled.Initialize(test::TestSkeleton(), "", "Idle");
    unscaled.SetClock(ClockType::Unscaled);
    Time::SetTimeScale(0.0f);
    // 8 frames are 0.25 s of real time and no game time.
    Step(8);
    EXPECT_FLOAT_EQ(scaled.State().Current()->time, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.State().Current()->time, 0.25f);
}

TEST_F(SkeletonComponentTest, TheUiFormIsAGraphicWhoseColourIsTheLoadedTint) {
    auto& graphic = GameObject::Create("Figure").AddComponent<SkeletonGraphic>();
    Graphic& asGraphic = graphic;
    EXPECT_NE(graphic.GetGameObject().GetComponent<RectTransform>(), nullptr);  // a graphic's area
    asGraphic.SetColor({1.0f, 0.5f, 0.5f, 1.0f});
    // Without a state to hold the tint, the component has to keep the colour itself.
    EXPECT_FLOAT_EQ(asGraphic.GetColor().g, 0.5f);  // kept while nothing is loaded

    ASSERT_TRUE(graphic.Initialize(test::TestSkeleton(), "", "Idle"));
    EXPECT_FLOAT_EQ(asGraphic.GetColor().g, 1.0f);  // a new state starts white
    asGraphic.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(graphic.State().Tint().a, 0.25f);
    // The other direction: a tint set on the state is read back through the graphic.
    graphic.State().SetTint({1.0f, 1.0f, 1.0f, 0.5f});
    EXPECT_FLOAT_EQ(asGraphic.Alpha(), 0.5f);

    // A fade of the graphic is a fade of the skeleton.
    UiTweens::Fade(asGraphic, 1.0f, 0.25f);
    // 8 frames are exactly the 0.25 s of the fade.
    Step(8);
    EXPECT_FLOAT_EQ(graphic.State().Tint().a, 1.0f);
}

}  // namespace
}  // namespace engine
