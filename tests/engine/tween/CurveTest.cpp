// Curve assets: cubic Hermite between keys against hand-computed values, and a curve as ease.
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/Curve.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using engine::Curve;
using engine::CurveKey;

TEST(CurveTest, HermiteSegmentsMatchHandComputedValues) {
    struct Case {
        std::vector<CurveKey> keys;
        float at;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        // Flat tangents from (0,0) to (1,1): the smoothstep 3s^2 - 2s^3.
        {{{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.25f, 0.15625f},
        {{{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.5f, 0.5f},
        // Leaving at slope 2: h10(0.5) x 1 x 2 + h01(0.5) x 1 = 0.125 x 2 + 0.5.
        {{{0, 0, 0, 2}, {1, 1, 0, 0}}, 0.5f, 0.75f},
        // Unit tangents on both ends give the straight line.
        {{{0, 0, 1, 1}, {1, 1, 1, 1}}, 0.3f, 0.3f},
        // A 2 s segment: d scales the tangents; h11(0.5) x 2 x 1 = -0.25 on top of h01(0.5) x 1.
        {{{0, 0, 0, 0}, {2, 1, 1, 1}, {4, 0, 0, 0}}, 1.0f, 0.25f},
        // Second segment of the same curve at s = 0.5: h00 x 1 + h10 x 2 x 1 = 0.5 + 0.25.
        {{{0, 0, 0, 0}, {2, 1, 1, 1}, {4, 0, 0, 0}}, 3.0f, 0.75f},
        // Keys given out of order are sorted.
        {{{1, 1, 0, 0}, {0, 0, 0, 0}}, 0.25f, 0.15625f},
        // Before the first and after the last key the end values hold.
        {{{0.2f, 3, 5, 5}, {0.8f, 7, 5, 5}}, 0.0f, 3.0f},
        {{{0.2f, 3, 5, 5}, {0.8f, 7, 5, 5}}, 1.0f, 7.0f},
        // An infinite tangent steps: the left value holds up to the next key.
        {{{0, 2, 0, inf}, {1, 5, 0, 0}}, 0.99f, 2.0f},
        {{{0, 2, 0, inf}, {1, 5, 0, 0}}, 1.0f, 5.0f},
        {{}, 0.5f, 0.0f},
        {{{0.5f, 4, 0, 0}}, 0.1f, 4.0f},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_NEAR(Curve(cases[i].keys).Evaluate(cases[i].at), cases[i].expected, 1e-6f) << "case " << i;
    }
}

class CurveEaseTest : public engine::test::EngineTest {};

TEST_F(CurveEaseTest, ATweenEasedByACurveFollowsTheCurve) {
    auto& fader = engine::test::MakeFader("Fader", 0.0f);
    // Rises fast, overshoots to 1.2 at 0.5 and settles on 1.
    const Curve curve({{0, 0, 0, 3}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    engine::Tweens::To(fader, &engine::test::Fader::Alpha, &engine::test::Fader::SetAlpha, 10.0f, 1.0f).SetEase(curve);
    Step(8);  // 0.25 s: s = 0.5 in the first segment: h10 x 0.5 x 3 + h01 x 1.2 = 0.1875 + 0.6
    EXPECT_NEAR(fader.Alpha(), 7.875f, 1e-4f);
    Step(8);
    EXPECT_NEAR(fader.Alpha(), 12.0f, 1e-4f);
    Step(16);
    EXPECT_FLOAT_EQ(fader.Alpha(), 10.0f);
}

}  // namespace
