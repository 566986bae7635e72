// VisualRef: a unit's visual reads as none once its owner (engine or shared owner) is gone.
#include <gtest/gtest.h>

#include "battle/VisualRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/fixture/EngineTest.h"

namespace plumvale::test {
namespace {

// Shows that VisualRef observes a visual without owning it, once for a component owned by an
// engine object and once for a plain object held by a shared pointer.
class IPing {
public:
    virtual ~IPing() = default;
    virtual int Ping() = 0;
};

class PingComponent final : public engine::Component, public IPing {
public:
    int Ping() override { return 7; }
};

class PlainPing final : public IPing {
public:
    int Ping() override { return 3; }
};

class VisualRefTest : public engine::test::EngineTest {};

TEST_F(VisualRefTest, ComponentVisualIsGoneAfterItsObjectIsDestroyed) {
    auto& object = engine::GameObject::Create("Piece");
    VisualRef<IPing> ref = object.AddComponent<PingComponent>();
    ASSERT_TRUE(ref.IsAlive());
    EXPECT_EQ(ref.Lock()->Ping(), 7);
    engine::Destroy(object);
    // The frame step lets the engine finish the removal before the reference is read.
    Step();
    EXPECT_EQ(ref.Lock(), nullptr);
}

TEST_F(VisualRefTest, SharedVisualIsNotKeptAliveAndCanBeReset) {
    auto owner = std::make_shared<PlainPing>();
    VisualRef<IPing> ref = owner;
    EXPECT_EQ(ref.Lock()->Ping(), 3);
    // The owner still holds the object here, so the reference reads as none because of Reset
    // alone.
    ref.Reset();
    EXPECT_FALSE(ref.IsAlive());
    ref = owner;
    // This drops the last owner; an owning reference would have kept the object alive.
    owner.reset();
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
}  // namespace plumvale::test
