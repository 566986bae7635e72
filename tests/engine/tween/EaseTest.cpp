// The ease list: codes 0 to 35 and every ease against its defining formula at a table of points.
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EaseValue;

// Compares EaseValue with formulas written out here, with values worked out by hand and with
// symmetry rules. Eases are addressed by integer code, so the code mapping is checked as well:
// EaseFromCode turns a code into an ease, and References pairs the codes 1 to 35 with their
// formulas. The inner points are compared within a tolerance, while the two ends must match
// exactly and have their own test.
constexpr double kPi = std::numbers::pi;

TEST(EaseTest, CodesMapOntoTheListInOrder) {
    EXPECT_EQ(engine::EaseFromCode(0), Ease::Unset);
    EXPECT_EQ(engine::EaseFromCode(1), Ease::Linear);
    EXPECT_EQ(engine::EaseFromCode(2), Ease::SineIn);
    EXPECT_EQ(engine::EaseFromCode(8), Ease::CubicIn);
    EXPECT_EQ(engine::EaseFromCode(9), Ease::CubicOut);
    EXPECT_EQ(engine::EaseFromCode(23), Ease::ElasticIn);
    EXPECT_EQ(engine::EaseFromCode(31), Ease::BounceInOut);
    EXPECT_EQ(engine::EaseFromCode(32), Ease::Flash);
    EXPECT_EQ(engine::EaseFromCode(35), Ease::FlashInOut);
    // The codes just outside 0 to 35 give an empty optional, not a neighbouring ease.
    EXPECT_EQ(engine::EaseFromCode(-1), std::nullopt);
    EXPECT_EQ(engine::EaseFromCode(36), std::nullopt);
    // Dereferencing is fine only because every code in this range has an ease; the way back must
    // return the same number.
    for (int code = 0; code <= 35; ++code) EXPECT_EQ(engine::EaseCode(*engine::EaseFromCode(code)), code);
}

// Reference formulas written out from their definitions, independent of the library's grouping.
double Bounce(double t) {
    // Four parabolas of equal steepness, each lifted so that neighbours meet at height 1. At t =
    // 0.5 the second applies: 7.5625 x (0.5 - 0.54545)^2 + 0.75 = 0.765625.
    const double n = 7.5625;
    const double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}
// A zigzag between 0 and 1 for x from zero up: it rises while the whole part is even and falls
// while it is odd. Tri(0.25) = 0.25, Tri(1.25) = 0.75, and Tri(3) = 1, so three swings finish at
// the end value.
double Tri(double x) {
    const double k = std::floor(x);
    return static_cast<long>(k) % 2 == 0 ? x - k : 1 - (x - k);
}
// Has a name because two entries need it: code 7 directly and code 35 inside the zigzag. Both
// halves give 0.5 at t = 0.5.
double QuadInOut(double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }

struct Reference {
    int code;
    std::function<double(double)> formula;
};

// The lambdas capture the constants by value because they are returned and outlive this function;
// captured references would dangle.
std::vector<Reference> References() {
    const double s = 1.70158;
    // The in-out form of the back ease uses a larger constant, about 2.595, in each of its halves.
    const double s2 = s * 1.525;
    // Sets the length of a swing: with t x 10 in the sine, one full turn takes 0.3 of the
    // duration. The in-out form uses t x 20 with c5, which makes a turn 0.225 long.
    const double c4 = 2 * kPi / 3;
    const double c5 = 2 * kPi / 4.5;
    return {
        {1, [](double t) { return t; }},
        {2, [](double t) { return 1 - std::cos(t * kPi / 2); }},
        {3, [](double t) { return std::sin(t * kPi / 2); }},
        {4, [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
        {5, [](double t) { return t * t; }},
        {6, [](double t) { return 1 - (1 - t) * (1 - t); }},
        {7, QuadInOut},
        {8, [](double t) { return t * t * t; }},
        {9, [](double t) { return 1 - std::pow(1 - t, 3); }},
        {10, [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
        {11, [](double t) { return std::pow(t, 4); }},
        {12, [](double t) { return 1 - std::pow(1 - t, 4); }},
        {13, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
        {14, [](double t) { return std::pow(t, 5); }},
        {15, [](double t) { return 1 - std::pow(1 - t, 5); }},
        {16, [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
        {17, [](double t) { return std::pow(2, 10 * t - 10); }},
        {18, [](double t) { return 1 - std::pow(2, -10 * t); }},
        {19, [](double t) { return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2; }},
        {20, [](double t) { return 1 - std::sqrt(1 - t * t); }},
        {21, [](double t) { return std::sqrt(1 - std::pow(t - 1, 2)); }},
        {22,
         [](double t) {
             // Two quarter circles at half size; at t = 0.5 both roots are zero and both branches
             // give 0.5.
             return t < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * t, 2))) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
         }},
        {23, [c4](double t) { return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4); }},
        {24, [c4](double t) { return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1; }},
        {25,
         [c5](double t) {
             // At t = 0.5 the sine's argument is -1.125 x c5 = -pi / 2, so both branches give 0.5
             // and the halves join.
             return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                            : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
         }},
        {26, [s](double t) { return (s + 1) * t * t * t - s * t * t; }},
        {27, [s](double t) { return 1 + (s + 1) * std::pow(t - 1, 3) + s * std::pow(t - 1, 2); }},
        {28,
         [s2](double t) {
             // Leaves the range 0 to 1 on its way: at t = 0.25 it is about -0.1.
             return t < 0.5 ? (std::pow(2 * t, 2) * ((s2 + 1) * 2 * t - s2)) / 2
                            : (std::pow(2 * t - 2, 2) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
         }},
        {29, [](double t) { return 1 - Bounce(1 - t); }},
        {30, Bounce},
        {31, [](double t) { return t < 0.5 ? (1 - Bounce(1 - 2 * t)) / 2 : (1 + Bounce(2 * t - 1)) / 2; }},
        {32, [](double t) { return Tri(3 * t); }},
        {33, [](double t) { return Tri(3 * t * t); }},
        {34, [](double t) { return Tri(3 * (1 - (1 - t) * (1 - t))); }},
        {35, [](double t) { return Tri(3 * QuadInOut(t)); }},
    };
}

TEST(EaseTest, EveryEaseFollowsItsFormulaAtATableOfPoints) {
    // The ends are left out because some formulas miss them: code 17 gives 2^-10, about 0.001, at
    // t = 0, where the ease must be exactly 0.
    const std::vector<double> points = {0.05, 0.1, 0.2, 0.25, 0.3, 0.4, 0.45, 0.5,
                                        0.55, 0.6, 0.7, 0.75, 0.8, 0.9, 0.95};
    for (const auto& ref : References()) {
        const Ease ease = *engine::EaseFromCode(ref.code);
        for (double t : points) {
            EXPECT_NEAR(EaseValue(ease, t), ref.formula(t), 1e-12) << "code " << ref.code << " at " << t;
        }
    }
}

// Includes code 0, so the unset ease must keep the same ends as the others.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (int code = 0; code <= 35; ++code) {
        const Ease ease = *engine::EaseFromCode(code);
        // Compared without a tolerance, so an ease whose formula only comes near its ends has to
        // treat them apart.
        EXPECT_EQ(EaseValue(ease, 0.0), 0.0) << code;
        EXPECT_EQ(EaseValue(ease, 1.0), 1.0) << code;
        // Times outside 0 to 1 take the value of the nearer end instead of extrapolating.
        EXPECT_EQ(EaseValue(ease, -0.5), 0.0) << code;
        EXPECT_EQ(EaseValue(ease, 1.5), 1.0) << code;
    }
}

TEST(EaseTest, HandComputedValues) {
    struct Case {
        Ease ease;
        double t;
        double expected;
    };
    // These numbers do not pass through References, so a mistake shared by a formula above and the
    // ease itself can still show. CubicOut at 0.5, for example, is 1 - 0.5^3 = 0.875.
    const std::vector<Case> cases = {
        {Ease::QuadOut, 0.5, 0.75},
        {Ease::CubicIn, 0.5, 0.125},
        {Ease::CubicOut, 0.5, 0.875},
        {Ease::SineOut, 0.5, std::sqrt(0.5)},
        {Ease::ExpoIn, 0.5, 1.0 / 32.0},
        {Ease::CircIn, 0.5, 1.0 - std::sqrt(0.75)},
        {Ease::BackIn, 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
        {Ease::BounceOut, 0.5, 0.765625},
        {Ease::ElasticOut, 0.5, 1.015625},  // 2^-5 sin(17 pi / 6) + 1
        {Ease::QuintInOut, 0.25, 16.0 / 1024.0},
        {Ease::Flash, 1.0 / 3.0, 1.0},  // first swing reaches the end ...
        {Ease::Flash, 2.0 / 3.0, 0.0},  // ... the second goes back to the start ...
        {Ease::Flash, 0.5, 0.5},
        {Ease::FlashIn, 0.5, 0.75},  // 3 x 0.25 = 0.75 into the first swing
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-9) << engine::EaseCode(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, UnsetEvaluatesAsTheInitialDefault) {
    // Exact equality is right here: both calls must evaluate the same ease.
    for (double t : {0.1, 0.5, 0.9}) EXPECT_EQ(EaseValue(Ease::Unset, t), EaseValue(engine::kInitialDefaultEase, t));
    // Fixes which ease is the default; the loop above would pass with any other choice.
    EXPECT_EQ(engine::kInitialDefaultEase, Ease::QuadOut);
}

TEST(EaseTest, OutAndInOutFormsMirrorTheirInForm) {
    // Out(t) = 1 - In(1 - t) and InOut(t) + InOut(1 - t) = 1 for every family.
    for (int in = 2; in <= 29; in += 3) {
        // The start codes 2, 5, 8 up to 29 rely on each family being listed as in, out, in-out.
        // Linear and the flash eases fall outside these steps.
        const Ease easeIn = *engine::EaseFromCode(in);
        const Ease easeOut = *engine::EaseFromCode(in + 1);
        const Ease inOut = *engine::EaseFromCode(in + 2);
        for (double t : {0.1, 0.3, 0.5, 0.7}) {
            // For the cubic family at t = 0.5 this reads 0.875 = 1 - 0.125.
            EXPECT_NEAR(EaseValue(easeOut, t), 1.0 - EaseValue(easeIn, 1.0 - t), 1e-9) << in << " at " << t;
            // At t = 0.5 both terms are the same value, so this also requires the in-out form to
            // pass through 0.5.
            EXPECT_NEAR(EaseValue(inOut, t) + EaseValue(inOut, 1.0 - t), 1.0, 1e-9) << in + 2 << " at " << t;
        }
    }
}

}  // namespace
