// Renderer overrides stay per renderer; a renderer sorts in the nearest enabled group.
#include "engine/media/Renderer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/support/fixture/EngineTest.h"

namespace engine {
namespace {

// Checks three things about renderers: their material overrides, their sorting group and their
// visibility. Overrides are edited either on a copy that is handed back or directly through the
// renderer's own set, and they never spread to another renderer, even one with the same material
// name. Sorting group and visibility both depend on the objects above the renderer in the
// hierarchy.
class RendererTest : public test::EngineTest {};

TEST_F(RendererTest, OverridesBelongToOneRenderer) {
    auto& a = GameObject::Create("A").AddComponent<Renderer>();
    auto& b = GameObject::Create("B").AddComponent<Renderer>();
    a.SetMaterialName("Shield");
    b.SetMaterialName("Shield");
    MaterialOverrides block = a.GetOverrides();
    block.SetFloat("_Flash", 0.5f);
    block.SetColor("_Tint", Color::Red());
    EXPECT_TRUE(a.Overrides().IsEmpty());  // a copy until given back
    a.SetOverrides(block);
    EXPECT_EQ(a.Overrides().GetFloat("_Flash"), 0.5f);
    EXPECT_EQ(a.Overrides().GetColor("_Tint"), Color::Red());
    // Values are kept by type: a name set as a colour has no float value.
    EXPECT_FALSE(a.Overrides().GetFloat("_Tint").has_value());
    EXPECT_TRUE(b.Overrides().IsEmpty());
    // Unlike GetOverrides, this gives access to the renderer's own set, so the change applies at
    // once.
    a.Overrides().Clear();
    EXPECT_TRUE(a.Overrides().IsEmpty());
}

TEST_F(RendererTest, NearestEnabledSortingGroupAppliesAndVisibilityFollowsTheObject) {
    auto& root = GameObject::Create("Column");
    auto& outer = root.AddComponent<SortingGroup>();
    outer.SetSortingOrder(3);
    auto& middle = GameObject::Create("Piece", &root);
    auto& inner = middle.AddComponent<SortingGroup>();
    inner.SetSortingOrder(5);
    auto& renderer = GameObject::Create("Body", &middle).AddComponent<Renderer>();
    EXPECT_EQ(SortingGroup::For(renderer), &inner);
    // A disabled group is skipped and the search goes on upwards to the Column's group.
    inner.SetEnabled(false);
    EXPECT_EQ(SortingGroup::For(renderer), &outer);
    auto& loose = GameObject::Create("Loose").AddComponent<Renderer>();
    EXPECT_EQ(SortingGroup::For(loose), nullptr);
    EXPECT_TRUE(renderer.IsVisible());
    // Deactivating the topmost object hides a renderer two levels below it.
    root.SetActive(false);
    EXPECT_FALSE(renderer.IsVisible());
}

TEST_F(RendererTest, AMaterialFloatFadesOnItsRendererOnly) {
    auto& first = GameObject::Create("First").AddComponent<Renderer>();
    auto& second = GameObject::Create("Second").AddComponent<Renderer>();
    first.Overrides().SetFloat("_Fill", 1.0f);
    // Linear easing makes half the time equal half the value, which the check below needs.
    first.FadeFloat("_Fill", 0.0f, 0.5f).SetEase(Ease::Linear);
    Step(8);  // about 0.25 s of 1/32 s frames
    // One frame changes the value by 0.0625, so the tolerance allows for one frame either way. The
    // fallback of -1 makes a missing value fail the check.
    EXPECT_NEAR(first.Overrides().GetFloat("_Fill").value_or(-1.0f), 0.5f, 0.1f);
    EXPECT_FALSE(second.Overrides().GetFloat("_Fill").has_value());
    // 24 frames in all are 0.75 s, past the 0.5 s fade, so the value must be exactly the target
    // and the tween gone.
    Step(16);
    EXPECT_EQ(first.Overrides().GetFloat("_Fill"), 0.0f);
    EXPECT_FALSE(Tweens::IsTweening(first));
}

}  // namespace
}  // namespace engine
