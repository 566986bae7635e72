// Object pools: reuse after return, clearing only inactive instances, destroyed instances.
#include "engine/media/ObjectPools.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tests/support/fixture/EngineTest.h"

namespace engine {
namespace {

// Takes copies of an original from static pools, returns them, and checks which object comes back
// and which ones are destroyed. The original is the key of its pool: Take reuses an inactive copy
// or makes a new one, and Return deactivates it for the next Take. Clearing affects inactive
// copies only, so those in use can still be returned later.
class ObjectPoolsTest : public test::EngineTest {};

TEST_F(ObjectPoolsTest, TakenTwiceAfterReturnIsTheSameObject) {
    auto& original = GameObject::Create("Bullet");
    auto& parent = GameObject::Create("Layer");
    GameObject& first = ObjectPools::Take(original, &parent);
    EXPECT_NE(&first, &original);
    EXPECT_TRUE(first.IsChildOf(parent));
    ASSERT_TRUE(ObjectPools::Return(first));
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_FALSE(ObjectPools::Return(first));     // already back
    EXPECT_FALSE(ObjectPools::Return(original));  // never given out
    // Comparing addresses is sound here because the first copy is still alive.
    EXPECT_EQ(&ObjectPools::Take(original), &first);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_NE(&ObjectPools::Take(original), &first);  // pool empty: a new copy
}

TEST_F(ObjectPoolsTest, ClearingDestroysOnlyInactiveInstances) {
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B");
    // A Ref compares equal to null once its object is destroyed, so it can be checked after the
    // clear, where a plain reference would dangle.
    Ref<GameObject> inUse = ObjectPools::Take(a);
    Ref<GameObject> returned = ObjectPools::Take(a);
    Ref<GameObject> otherPool = ObjectPools::Take(b);
    ObjectPools::Return(*returned.Get());
    ObjectPools::Return(*otherPool.Get());
    ObjectPools::Clear(a);
    // The clear's effect is checked after a frame has run.
    Step();
    EXPECT_EQ(returned, nullptr);
    EXPECT_NE(inUse, nullptr);
    EXPECT_NE(otherPool, nullptr);
    EXPECT_EQ(ObjectPools::InactiveCount(b), 1u);
    ObjectPools::ClearAll();
    Step();
    EXPECT_EQ(otherPool, nullptr);
    EXPECT_NE(inUse, nullptr);
    EXPECT_TRUE(ObjectPools::Return(*inUse.Get()));  // still returnable after a clear
    EXPECT_EQ(ObjectPools::InactiveCount(a), 1u);
}

TEST_F(ObjectPoolsTest, InstancesDestroyedElsewhereAreNotReused) {
    auto& original = GameObject::Create("Fx");
    GameObject& instance = ObjectPools::Take(original);
    ObjectPools::Return(instance);
    Destroy(instance);
    Step();
    EXPECT_EQ(ObjectPools::InactiveCount(original), 0u);
    // The reference to the destroyed instance is dangling by now. The new address is not compared
    // with the old one, since the allocator may hand out the same memory again.
    GameObject& fresh = ObjectPools::Take(original);
    EXPECT_TRUE(fresh.ActiveSelf());
}

}  // namespace
}  // namespace engine
