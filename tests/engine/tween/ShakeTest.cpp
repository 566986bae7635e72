// The position shake: points about the start within its strength, shrinking with fade-out,
// turned by up to its randomness, back at the start when it ends.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using engine::Vector3;

class ShakeTest : public engine::test::EngineTest {};

float Reach(Vector3 at, Vector3 from) { return std::hypot(at.x - from.x, at.y - from.y); }

TEST_F(ShakeTest, ShakesWithinItsStrengthAndEndsWhereItStarted) {
    auto& root = engine::GameObject::Create("Root");
    const Vector3 start{10, -4, 7};
    root.GetTransform().SetLocalPosition(start);
    engine::Tweens::ShakePosition(root, 1.0f, 30.0f, 300, 90.0f);
    float widest = 0.0f;
    for (int frame = 0; frame < 31; ++frame) {
        Step(1);
        const Vector3 at = root.GetTransform().LocalPosition();
        EXPECT_EQ(at.z, start.z);
        EXPECT_LE(Reach(at, start), 30.0f + 1e-3f) << frame;
        widest = std::max(widest, Reach(at, start));
    }
    EXPECT_GT(widest, 10.0f);
    Step(2);
    EXPECT_EQ(root.GetTransform().LocalPosition(), start);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(ShakeTest, WithoutRandomnessEachPointIsOppositeTheLastAndFadesOut) {
    auto& root = engine::GameObject::Create("Root");
    // 8 points a second, one every 4 frames of 1/32 s.
    engine::Tweens::ShakePosition(root, 1.0f, 8.0f, 8, 0.0f, true);
    Step(4);
    const Vector3 first = root.GetTransform().LocalPosition();
    Step(4);
    const Vector3 second = root.GetTransform().LocalPosition();
    EXPECT_NEAR(Reach(first, {}), 7.0f, 1e-4f);                         // 8 x (1 - 1/8)
    EXPECT_NEAR(Reach(second, {}), 6.0f, 1e-4f);                        // 8 x (1 - 2/8)
    EXPECT_NEAR(first.x * second.y - first.y * second.x, 0.0f, 1e-3f);  // on one line
    EXPECT_LT(first.x * second.x + first.y * second.y, 0.0f);           // opposite ways

    auto& steady = engine::GameObject::Create("Steady");
    engine::Tweens::ShakePosition(steady, 1.0f, 8.0f, 8, 0.0f, false);
    Step(8);
    EXPECT_NEAR(Reach(steady.GetTransform().LocalPosition(), {}), 8.0f, 1e-4f);
}

}  // namespace
