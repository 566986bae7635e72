// Paths: the Bezier arc of an effect, constant speed along the length, look-ahead facing.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tweens.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using engine::Path;
using engine::Vector3;

// The arc of an effect thrown from (0, 0) to (4, 0) over a 45-degree angle.
Path Arc(int samples = Path::kDefaultSamplesPerSegment) {
    return Path::CubicBezier({{0, 0, 0}, {1, 1, 0}, {3, 1, 0}, {4, 0, 0}}, samples);
}

float PlanarDistance(Vector3 a, Vector3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

TEST(PathTest, StraightPathsAreWalkedByLength) {
    // Segments of 1 and 3 units: half the length lies inside the second segment.
    const Path path = Path::Straight({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
    EXPECT_EQ(path.SegmentCount(), 2);
    EXPECT_DOUBLE_EQ(path.Length(), 4.0);
    EXPECT_TRUE(Vector3::Approximately(path.PointAt(0.5), {2, 0, 0}));
    EXPECT_TRUE(Vector3::Approximately(path.PointAt(0.125), {0.5f, 0, 0}));
    EXPECT_EQ(path.PointAt(1.0), Vector3(4, 0, 0));
    EXPECT_EQ(path.PointAt(0.0), Vector3(0, 0, 0));
}

TEST(PathTest, LengthIsMeasuredInThePlaneAndZIsCarriedAlong) {
    const Path path = Path::Straight({{0, 0, 0}, {2, 0, 10}});
    EXPECT_DOUBLE_EQ(path.Length(), 2.0);
    EXPECT_TRUE(Vector3::Approximately(path.PointAt(0.5), {1, 0, 5}));
    // Nothing to walk in the plane: the curve parameter is used instead.
    const Path upright = Path::Straight({{0, 0, 0}, {0, 0, 4}});
    EXPECT_TRUE(Vector3::Approximately(upright.PointAt(0.25), {0, 0, 1}));
}

TEST(PathTest, DegeneratePointListsStayPut) {
    EXPECT_EQ(Path::Straight({}).PointAt(0.5), Vector3());
    EXPECT_EQ(Path::Straight({{3, 4, 0}}).PointAt(0.5), Vector3(3, 4, 0));
    // Five points make one Bezier segment; the extra point is ignored.
    const Path bezier = Path::CubicBezier({{0, 0, 0}, {1, 1, 0}, {3, 1, 0}, {4, 0, 0}, {9, 9, 9}});
    EXPECT_EQ(bezier.SegmentCount(), 1);
    EXPECT_EQ(bezier.End(), Vector3(4, 0, 0));
}

TEST(PathTest, CubicBezierPassesTheMiddleOfTheArcAtHalfLength) {
    EXPECT_TRUE(Vector3::Approximately(Arc().PointAt(0.5), {2, 0.75f, 0}, 0.01f));
}

TEST(PathTest, EqualFractionsCoverEqualArcLengths) {
    // Arc length between successive points, measured on a finely sampled copy of the curve.
    const Path coarse = Arc();
    const Path fine = Arc(2000);
    auto arcLengthTo = [&fine](Vector3 p) {
        // The fine path's fraction nearest to p, times its length.
        double best = 0.0;
        float bestDistance = 1e9f;
        for (int i = 0; i <= 4000; ++i) {
            const double f = i / 4000.0;
            const float d = PlanarDistance(fine.PointAt(f), p);
            if (d < bestDistance) {
                bestDistance = d;
                best = f;
            }
        }
        return best * fine.Length();
    };
    std::vector<double> spans;
    double previous = 0.0;
    for (int k = 1; k <= 8; ++k) {
        const double at = arcLengthTo(coarse.PointAt(k / 8.0));
        spans.push_back(at - previous);
        previous = at;
    }
    const double expected = fine.Length() / 8.0;
    for (double span : spans) EXPECT_NEAR(span, expected, expected * 0.01);
}

class PathTweenTest : public engine::test::EngineTest {};

TEST_F(PathTweenTest, AnArcTweenWithLinearEasePassesTheMiddleAtHalfTime) {
    auto& effect = engine::GameObject::Create("Effect");
    engine::Tweens::FollowPath(effect, Arc(), 1.0f).SetEase(engine::Ease::Linear);
    Step(16);
    EXPECT_TRUE(Vector3::Approximately(effect.GetTransform().Position(), {2, 0.75f, 0}, 0.01f));
    Step(16);
    EXPECT_EQ(effect.GetTransform().Position(), Vector3(4, 0, 0));
}

TEST_F(PathTweenTest, EqualTimesCoverEqualDistancesOnAStraightPath) {
    auto& effect = engine::GameObject::Create("Effect");
    engine::Tweens::FollowPath(effect, Path::Straight({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}), 1.0f)
        .SetEase(engine::Ease::Linear);
    std::vector<Vector3> positions;
    for (int i = 0; i < 32; ++i) {
        Step();
        positions.push_back(effect.GetTransform().Position());
    }
    // 4 units in 32 frames: 0.125 a frame, also across the corner.
    Vector3 previous{};
    for (const Vector3& p : positions) {
        EXPECT_NEAR(std::abs(p.x - previous.x) + std::abs(p.y - previous.y), 0.125f, 1e-5f);
        previous = p;
    }
}

TEST_F(PathTweenTest, LookAheadTurnsTheObjectAlongItsWay) {
    auto& effect = engine::GameObject::Create("Effect");
    engine::Tweens::FollowPath(effect, Path::Straight({{0, 0, 0}, {0, 2, 0}, {-2, 2, 0}}), 1.0f, 0.1f)
        .SetEase(engine::Ease::Linear);
    Step(4);  // an eighth of the way: going up
    EXPECT_NEAR(effect.GetTransform().EulerAngles().z, 90.0f, 1e-3f);
    Step(24);  // seven eighths: going left
    EXPECT_NEAR(effect.GetTransform().EulerAngles().z, 180.0f, 1e-3f);
    Step(4);  // at the end it keeps facing along the last stretch
    EXPECT_NEAR(effect.GetTransform().EulerAngles().z, 180.0f, 1e-3f);

    // Without look-ahead the rotation is left alone.
    auto& plain = engine::GameObject::Create("Plain");
    engine::Tweens::FollowPath(plain, Path::Straight({{0, 0, 0}, {0, 2, 0}}), 0.5f);
    Step(16);
    EXPECT_EQ(plain.GetTransform().EulerAngles().z, 0.0f);
}

}  // namespace
