// Tests of the in-battle currency: spending, refunds and the HUD text.
#include <gtest/gtest.h>

#include "battle_scene/UserCostManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/fixture/EngineTest.h"

namespace plumvale::test {
namespace {

using UserCostManagerTest = engine::test::EngineTest;

// A refused spend returns false and leaves the balance whole, so nothing is deducted in part:
// asking for 6 out of 5 keeps 5. Spending the exact balance is allowed, and 5 - 5 ends at 0.
TEST_F(UserCostManagerTest, SubCostSpendsOnlyWhatIsThere) {
    auto& cost = engine::GameObject::Create("Cost").AddComponent<UserCostManager>();
    cost.CurCost.value(5);
    EXPECT_FALSE(cost.SubCost(6));
    EXPECT_EQ(cost.CurCost.value(), 5);
    EXPECT_FALSE(cost.SubCost(-1));  // a price of "no row" adds nothing
    EXPECT_EQ(cost.CurCost.value(), 5);
    EXPECT_TRUE(cost.SubCost(5));
    EXPECT_EQ(cost.CurCost.value(), 0);
}

TEST_F(UserCostManagerTest, RefundOfANegativePriceGivesNothing) {
    auto& cost = engine::GameObject::Create("Cost").AddComponent<UserCostManager>();
    cost.CurCost.value(4);
    // The negative amount is ignored rather than added, so 4 does not drop to 3; the refund of 3
    // that follows still counts and gives 7.
    cost.Refund(-1);
    EXPECT_EQ(cost.CurCost.value(), 4);
    cost.Refund(3);
    EXPECT_EQ(cost.CurCost.value(), 7);
}

TEST_F(UserCostManagerTest, TheTextFollowsEveryChangeAndAnUnchangedRefillDoesNotRedraw) {
    auto& ui = engine::GameObject::Create("UICost");
    // Nothing here hands this text to the manager, which has to find it by itself, so both UI
    // objects are made before the manager is added.
    auto& text = engine::GameObject::Create("TextCost", &ui).AddComponent<engine::Text>();
    auto& cost = engine::GameObject::Create("Cost").AddComponent<UserCostManager>();
    cost.CurCost.value(12);
    EXPECT_EQ(text.text, "12");
    // Overwriting the text by hand makes a redraw visible: writing 12 over 12 would bring "12"
    // back if the setter redrew on an equal value.
    text.text = "marker";
    cost.CurCost.value(cost.CurCost.value() + 0);
    EXPECT_EQ(text.text, "marker");
}

}  // namespace
}  // namespace plumvale::test
