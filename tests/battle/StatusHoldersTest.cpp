// Status holders: expiry, change and detail callbacks, shield charges and stat lookups.
#include <gtest/gtest.h>

#include "battle/BattleMode_BuffState.h"
#include "battle/BattleMode_ShieldState.h"
#include "battle/BattleMode_State.h"
#include "battle/DurationShield.h"
#include "tests/battle/BattleTestSupport.h"

namespace plumvale::test {
namespace {

// Puts hand-made entries into the state, buff and shield holders and counts the callbacks raised
// as entries come, run out or are used up; the last test repeats this for a shield on a real unit.
// An entry leaves when its time or its charges are gone, and the holder then raises one change
// however many entries left together. The remaining time is set directly here, because these
// entries go into a holder without being processed as effects first.
std::shared_ptr<ActiveSkillDurationAction> Timed(float remaining) {
    auto entry = std::make_shared<ActiveSkillDurationAction>();
    entry->remaintime = remaining;
    return entry;
}

std::shared_ptr<DurationShield::GenerateAction> Shield(int charges, float remaining = 10.0f) {
    auto entry = std::make_shared<DurationShield::GenerateAction>();
    entry->shieldqty = charges;
    entry->remaintime = remaining;
    return entry;
}

TEST(StatusHolderTest, EntriesExpiringTogetherRaiseOneChangeAndADetailEach) {
    int changes = 0;
    std::vector<bool> details;
    // The detail callback gets true for an entry added and false for one removed, so the list
    // records the order of both.
    BattleMode_State holder([&] { ++changes; }, [&](bool added, const auto&) { details.push_back(added); });
    auto a = Timed(0.5f);
    auto b = Timed(0.5f);
    auto c = Timed(2.0f);
    holder.AddAction(a);
    holder.AddAction(b);
    holder.AddAction(c);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(details, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(holder.GetLastAction(), c);

    // The first two entries go from 0.5 to 0 and leave in the same check: the change count rises
    // by one, from 3 to 4, while two removals are reported. The third has 1.5 left.
    holder.StateCheck(0.5f);  // exactly 0 left counts as over
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(details, (std::vector<bool>{true, true, true, false, false}));
    ASSERT_EQ(holder.actionlist().size(), 1u);
    EXPECT_EQ(holder.actionlist().front(), c);

    holder.StateCheck(0.25f);
    EXPECT_EQ(changes, 4);  // nothing removed, nothing raised
    EXPECT_TRUE(holder.IsActive());
}

TEST(StatusHolderTest, ACallbackMayReplaceItself) {
    BattleMode_State holder;
    int calls = 0;
    // The callback overwrites the very function that is running, so the holder has to keep the
    // running one alive until it returns. The first entry adds 1 and the second, through the new
    // callback, adds 10.
    holder.onChanged = [&] {
        ++calls;
        holder.onChanged = [&] { calls += 10; };
    };
    holder.AddAction(Timed(1.0f));
    holder.AddAction(Timed(1.0f));
    EXPECT_EQ(calls, 11);
}

TEST(StatusHolderTest, BuffStatsListsOnlyTheAskedStatInOrder) {
    BattleMode_BuffState holder;
    auto first = std::make_shared<DurationBuff::GenerateAction>();
    first->remaintime = 1.0f;
    // The HP change sits between two of the asked stat, so the result 1, 3, 4 shows both the
    // filter and the order: within an entry first, then from entry to entry.
    first->buffstats = {{BuffStats::P_ATK, 1}, {BuffStats::HP, 2}, {BuffStats::P_ATK, 3}};
    auto second = std::make_shared<DurationBuff::GenerateAction>();
    second->remaintime = 1.0f;
    second->buffstats = {{BuffStats::P_ATK, 4}};
    holder.AddAction(first);
    holder.AddAction(second);
    std::vector<float> adds;
    for (const auto& change : holder.GetStats(BuffStats::P_ATK)) adds.push_back(change.add);
    EXPECT_EQ(adds, (std::vector<float>{1, 3, 4}));
    EXPECT_TRUE(holder.GetStats(BuffStats::CDI).empty());
}

TEST(StatusHolderTest, OneHitTakesOneChargeFromEveryShield) {
    struct Case {
        const char* name;
        std::vector<int> charges;
        std::vector<int> left;
        bool changed;
    };
    // One hit lowers every shield by one, and a shield that reaches 0 leaves the holder. A change
    // is raised only when a shield leaves, so 2 and 2 turning into 1 and 1 raises none.
    const Case cases[] = {
        {"3 and 1 leave one shield of 2", {3, 1}, {2}, true},
        {"2 and 1 leave one shield of 1", {2, 1}, {1}, true},
        {"2 and 2 leave both at 1", {2, 2}, {1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int changes = 0;
        std::vector<std::string> order;
        BattleMode_ShieldState holder([&] {
            ++changes;
            order.push_back("changed");
        });
        for (int n : c.charges) holder.AddAction(Shield(n));
        // Adding the shields has already raised changes, so the records are emptied to leave only
        // those of the hit.
        changes = 0;
        order.clear();
        EXPECT_TRUE(holder.UseShield([&] { order.push_back("absorbed"); }));
        std::vector<int> left;
        for (const auto& shield : holder.actionlist()) left.push_back(shield->shieldqty);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(changes, c.changed ? 1 : 0);
        if (c.changed) {
            // The hit is reported as absorbed before the change is raised, so a display can show
            // the flash while the shield is still up.
            EXPECT_EQ(order, (std::vector<std::string>{"absorbed", "changed"}));
        }
    }
}

TEST(StatusHolderTest, ShieldWithoutChargesBlocksNothingAndLeavesAtTheNextCheck) {
    int changes = 0;
    BattleMode_ShieldState holder([&] { ++changes; });
    holder.AddAction(Shield(0));
    EXPECT_FALSE(holder.UseShield());
    EXPECT_TRUE(holder.IsActive());
    // Even a step of 0 seconds removes an entry without charges. The two changes are its arrival
    // and its removal.
    holder.StateCheck(0.0f);
    EXPECT_FALSE(holder.IsActive());
    EXPECT_EQ(changes, 2);
}

class UnitShieldTest : public BattleTest {};

// A shield used up by a hit is taken off the display right after the hit flash, so no shield
// stays shown on a unit that holds none.
TEST_F(UnitShieldTest, UsedUpShieldRaisesItsChangeAfterTheFlash) {
    auto unit = MakeUnit(MakeInfo("u", JobType::Knight));
    auto shield = Shield(1);
    shield->target = unit;
    shield->duration = 10.0f;
    shield->ProcessingAction(1.0f);
    auto& visual = VisualOf(unit);
    // Giving the shield raised events of its own; they are cleared so that only the hit's remain.
    visual.events.clear();
    visual.shieldCountsAtChange.clear();

    // With false the call only asks and leaves the charge alone; with true it uses the charge up.
    // That is why both succeed on a single charge and the third call fails without another flash.
    EXPECT_TRUE(unit->CheckShield(false));
    EXPECT_TRUE(unit->CheckShield(true));
    EXPECT_EQ(visual.events, (std::vector<std::string>{"ShieldFlash", "ShieldChange"}));
    // The count seen during the change is 0, so the shield has already left the holder when the
    // display is told.
    EXPECT_EQ(visual.shieldCountsAtChange, std::vector<std::size_t>{0});
    EXPECT_FALSE(unit->CheckShield(true));
    EXPECT_EQ(visual.shieldFlashes, 1);
}

}  // namespace
}  // namespace plumvale::test
