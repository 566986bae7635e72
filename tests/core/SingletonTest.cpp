// Plain singletons: creation on first use, Init once, re-entrant Init, Destroy and rebuild.
#include "core/Singleton.h"

#include <gtest/gtest.h>

namespace {

using plumvale::Singleton;
using plumvale::SingletonRegistry;

// Follows a singleton from its creation on first use through Destroy and rebuilding. Counter's
// static count covers constructions across instances, while its plain fields tell what happened to
// one instance. The fixture resets the registry before and after each test, so no test inherits an
// instance.
class Counter : public Singleton<Counter> {
    // The constructor is protected, so the base needs friendship to build the instance.
    friend class Singleton<Counter>;

public:
    static inline int constructed = 0;
    int initCalls = 0;
    int value = 0;
    Counter* seenInInit = nullptr;

    void Init() override {
        ++initCalls;
        seenInInit = &Instance();  // re-entrant: the instance under construction
    }

protected:
    Counter() { ++constructed; }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonRegistry::ResetAllForTests();
        // A static survives the registry reset, so it is zeroed by hand.
        Counter::constructed = 0;
    }
    void TearDown() override { SingletonRegistry::ResetAllForTests(); }
};

TEST_F(SingletonTest, CreatedOnceOnFirstUseWithInitOnce) {
    EXPECT_FALSE(Counter::HasInstance());
    Counter& first = Counter::Instance();
    Counter& again = Counter::Instance();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(Counter::constructed, 1);
    EXPECT_EQ(first.initCalls, 1);
    EXPECT_EQ(first.seenInInit, &first);
}

TEST_F(SingletonTest, DestroyThenInstanceBuildsFreshAndLeavesOldUntouched) {
    Counter& old = Counter::Instance();
    old.value = 42;
    old.Destroy();
    EXPECT_FALSE(Counter::HasInstance());
    old.Destroy();  // nothing held: no effect

    Counter& fresh = Counter::Instance();
    // Different addresses prove a new object because the old one still occupies its own.
    EXPECT_NE(&fresh, &old);
    EXPECT_EQ(fresh.initCalls, 1);
    EXPECT_EQ(fresh.value, 0);
    EXPECT_EQ(old.value, 42);  // still a valid, detached object
    EXPECT_EQ(old.initCalls, 1);
    EXPECT_EQ(Counter::constructed, 2);
}

TEST_F(SingletonTest, ResetForTestsDropsEveryInstance) {
    Counter::Instance().value = 7;
    SingletonRegistry::ResetAllForTests();
    EXPECT_FALSE(Counter::HasInstance());
    EXPECT_EQ(Counter::Instance().value, 0);
}

}  // namespace
