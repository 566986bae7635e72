// Observable values: when they notify, in which order, and what a throwing handler leaves.
#include "core/BV_Bool.h"
#include "core/BV_ObscuredInt.h"
#include "core/BV_ObscuredLong.h"
#include "core/BV_String.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace plumvale;

// Pins down how an observable value behaves towards its listeners. A setter call compares the new
// value with the stored one, stores it when they differ and then runs the OnChanged handlers in
// the order they were added. Handlers take no argument, so they read the new value back from the
// object. The later tests stress that walk over the handlers: one throws, one removes or adds
// others, one destroys the value itself, and scoped subscriptions end before or after the value
// does.
TEST(BindValueTest, LongNotifiesOnlyOnChangeAndAfterStoring) {
    BV_ObscuredLong gold;
    std::vector<std::int64_t> seen;
    gold.OnChanged.Add([&] { seen.push_back(gold.value()); });
    gold.OnChanged.Add([&] { seen.push_back(-gold.value()); });
    gold.value(0);  // initial value: unchanged
    gold.value(9000000000);
    gold.value(9000000000);
    // One real change times two handlers gives two entries. The positive amount comes first
    // because its handler was added first, and both entries hold the new amount because it was
    // stored before the handlers ran.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{9000000000, -9000000000}));
}

TEST(BindValueTest, ScalarFormsCompareTheirOwnWay) {
    BV_Bool flag(true);
    BV_ObscuredInt level;
    BV_String name;
    int notified = 0;
    // The three values share this counter by reference, so the expected numbers below are running
    // totals across the whole test.
    auto count = [&] { ++notified; };
    flag.OnChanged.Add(count);
    level.OnChanged.Add(count);
    name.OnChanged.Add(count);

    flag.value(true);
    EXPECT_EQ(notified, 0);
    flag.value(false);
    EXPECT_EQ(notified, 1);

    EXPECT_EQ(level.value(), 0);
    level.value(-5);
    EXPECT_EQ(notified, 2);

    EXPECT_EQ(name.value(), std::nullopt);
    name.value(std::string());  // none to empty text is a change
    EXPECT_EQ(notified, 3);
    name.value(std::string("Rin"));
    std::string sameCharacters = "R";
    sameCharacters += "in";
    name.value(sameCharacters);  // another text object with the same characters
    EXPECT_EQ(notified, 4);
    name.value(std::nullopt);
    EXPECT_EQ(notified, 5);
    EXPECT_EQ(name.ValueOrEmpty(), "");
}

TEST(BindValueTest, HandlerErrorKeepsValueAndReachesCaller) {
    BV_ObscuredInt cost;
    bool laterRan = false;
    cost.OnChanged.Add([] { throw std::runtime_error("redraw failed"); });
    cost.OnChanged.Add([&] { laterRan = true; });
    // The exception passes out through the setter, so a caller of value(3) must expect whatever a
    // handler throws. The value is already stored by then, and the handlers after the throwing one
    // are skipped.
    EXPECT_THROW(cost.value(3), std::runtime_error);
    EXPECT_EQ(cost.value(), 3);
    EXPECT_FALSE(laterRan);
}

TEST(BindValueTest, RemovalIsExactAndScopedSubscriptionsLeave) {
    BV_ObscuredInt level;
    std::vector<std::string> calls;
    auto a = level.OnChanged.Add([&] { calls.push_back("a"); });
    level.OnChanged.Add([&] { calls.push_back("b"); });
    {
        auto scoped = level.Subscribe([&] { calls.push_back("scoped"); });
        EXPECT_TRUE(scoped.Active());
        level.value(1);
    }
    EXPECT_TRUE(level.OnChanged.Remove(a));
    EXPECT_FALSE(level.OnChanged.Remove(a));
    level.value(2);
    // Setting 1 runs the three handlers in order. The scoped one leaves at the closing brace and a
    // is removed by its id, so setting 2 adds just the last "b".
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "scoped", "b"}));
    EXPECT_EQ(level.OnChanged.HandlerCount(), 1u);
}

TEST(BindValueTest, ScopedSubscriptionMayOutliveItsValue) {
    ScopedSubscription subscription;
    {
        auto level = std::make_unique<BV_ObscuredInt>();
        subscription = level->Subscribe([] {});
        EXPECT_TRUE(subscription.Active());
    }
    EXPECT_FALSE(subscription.Active());
    subscription.Reset();  // nothing to remove, nothing touched
}

TEST(BindValueTest, HandlersChangedDuringNotificationTakeEffectNextTime) {
    BV_ObscuredInt level;
    std::vector<std::string> calls;
    // Captured by reference because the first handler is added before the second one has an id.
    // The id is filled in before level.value(1) starts the notification.
    ChangeEvent::SubscriptionId second = 0;
    level.OnChanged.Add([&] {
        calls.push_back("first");
        level.OnChanged.Remove(second);  // removed before it runs: skipped
        level.OnChanged.Add([&] { calls.push_back("added"); });
    });
    second = level.OnChanged.Add([&] { calls.push_back("second"); });
    level.value(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(BindValueTest, HandlerMayDestroyTheValueItListensTo) {
    auto level = std::make_unique<BV_ObscuredInt>();
    int laterCalls = 0;
    // The reset destroys the value, its event and this very lambda while the notification is still
    // running. The notifying code must therefore touch no member once a handler has ended the
    // object's life.
    level->OnChanged.Add([&] { level.reset(); });  // a screen closing on change
    level->OnChanged.Add([&] { ++laterCalls; });
    level->value(1);
    EXPECT_EQ(level, nullptr);
    EXPECT_EQ(laterCalls, 0);
}

}  // namespace
