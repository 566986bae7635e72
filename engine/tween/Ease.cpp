// The ease functions: one defining formula per family, the other forms derived from it.
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Maps a tween's progress to eased progress with pure functions that share no state. EaseValue
// settles both ends itself and then picks the formula for the ease, either inline or from a helper
// of its family. The power helpers serve Quad to Quint and also warp the time of the flash forms
// before FlashOver turns it into swings. EaseFromCode is the checked way from a plain number to an
// ease.
constexpr double kPi = std::numbers::pi;

double Power(double t, int p) {
    double r = 1.0;
    for (int i = 0; i < p; ++i) r *= t;
    return r;
}

double PowerIn(double t, int p) { return Power(t, p); }
// The in form turned half round: for p = 2 and t = 0.25, 1 - 0.75 * 0.75 = 0.4375.
double PowerOut(double t, int p) { return 1.0 - Power(1.0 - t, p); }
double PowerInOut(double t, int p) {
    // The factor 2^(p-1) makes the halves meet in the middle: for p = 3 at t = 0.5, 4 * 0.125 =
    // 0.5 and 1 - 1 / 2 = 0.5.
    return t < 0.5 ? Power(2.0, p - 1) * Power(t, p) : 1.0 - Power(2.0 - 2.0 * t, p) / 2.0;
}

// The power alone would give 2^-10, about 0.001, at t = 0, so the start needs its own case.
double ExpoIn(double t) { return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0); }
double ExpoOut(double t) { return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t); }
double ExpoInOut(double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, 10.0 - 20.0 * t)) / 2.0;
}

// The root needs t within [-1, 1]; EaseValue passes on only progress between 0 and 1.
double CircIn(double t) { return 1.0 - std::sqrt(1.0 - t * t); }
double CircOut(double t) { return std::sqrt(1.0 - (t - 1.0) * (t - 1.0)); }
double CircInOut(double t) {
    return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                   : (1.0 + std::sqrt(1.0 - (2.0 - 2.0 * t) * (2.0 - 2.0 * t))) / 2.0;
}

double ElasticIn(double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    const double w = 2.0 * kPi / kElasticPeriod;
    // The quarter-period shift puts the sine at -1 when t = 1, so the growing wave arrives at 1.
    return -std::pow(2.0, 10.0 * t - 10.0) * std::sin(w * (t - 1.0 - kElasticPeriod / 4.0));
}
double ElasticOut(double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    const double w = 2.0 * kPi / kElasticPeriod;
    return std::pow(2.0, -10.0 * t) * std::sin(w * (t - kElasticPeriod / 4.0)) + 1.0;
}
double ElasticInOut(double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    const double q = 1.5 * kElasticPeriod;
    const double w = 2.0 * kPi / q;
    // s runs from -1 to 1 and is 0 in the middle, where the wave is -1 and both branches give 0.5.
    const double s = 2.0 * t - 1.0;
    const double wave = std::sin(w * (s - q / 4.0));
    return t < 0.5 ? -std::pow(2.0, 10.0 * s) * wave / 2.0 : std::pow(2.0, -10.0 * s) * wave / 2.0 + 1.0;
}

double BackIn(double t) {
    const double s = kBackOvershoot;
    // The bracket is negative until t = s / (s + 1), about 0.63, which pulls the value below 0
    // first; the lowest point is about -0.1 near t = 0.42.
    return t * t * ((s + 1.0) * t - s);
}
double BackOut(double t) {
    const double s = kBackOvershoot;
    const double v = t - 1.0;
    return 1.0 + (s + 1.0) * v * v * v + s * v * v;
}
double BackInOut(double t) {
    // Each half is scaled by one half, which would also halve the overshoot; the larger s brings
    // it back to about 0.1.
    const double s = kBackOvershoot * 1.525;
    if (t < 0.5) {
        const double v = 2.0 * t;
        return v * v * ((s + 1.0) * v - s) / 2.0;
    }
    const double v = 2.0 * t - 2.0;
    return (v * v * ((s + 1.0) * v + s) + 2.0) / 2.0;
}

double BounceOut(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    // The arcs join at height 1: this one ends at 7.5625 / 2.75^2 = 1, and the next, centred on
    // 1.5 / d, starts at 0.25 + 0.75 = 1. Changing n, d or an offset alone would break the joins.
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        const double v = t - 1.5 / d;
        return n * v * v + 0.75;
    }
    if (t < 2.5 / d) {
        const double v = t - 2.25 / d;
        return n * v * v + 0.9375;
    }
    const double v = t - 2.625 / d;
    return n * v * v + 0.984375;
}
double BounceIn(double t) { return 1.0 - BounceOut(1.0 - t); }
double BounceInOut(double t) {
    return t < 0.5 ? (1.0 - BounceOut(1.0 - 2.0 * t)) / 2.0 : (1.0 + BounceOut(2.0 * t - 1.0)) / 2.0;
}

double Triangle(double x) {
    const double k = std::floor(x);
    const double f = x - k;
    // An even whole part rises and an odd one falls: 1.25 has k = 1 and f = 0.25, giving 0.75.
    return static_cast<long long>(k) % 2 == 0 ? f : 1.0 - f;
}
double FlashOver(double warped) { return Triangle(kFlashSwings * warped); }

}  // namespace

std::optional<Ease> EaseFromCode(int code) {
    // The check must come before the cast, since Ease holds 8 bits and 256 would turn into 0. An
    // ease added after FlashInOut needs this bound moved.
    if (code < 0 || code > EaseCode(Ease::FlashInOut)) return std::nullopt;
    return static_cast<Ease>(code);
}

double EaseValue(Ease ease, double t) {
    // Every form meets 0 and 1 at the ends; saying so here keeps rounding out of the end values.
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    switch (ease) {
        case Ease::Unset:
            // The recursion ends after one step only because kInitialDefaultEase is not itself
            // Unset.
            return EaseValue(kInitialDefaultEase, t);
        case Ease::Linear:
            return t;
        case Ease::SineIn:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::SineOut:
            return std::sin(t * kPi / 2.0);
        case Ease::SineInOut:
            return (1.0 - std::cos(t * kPi)) / 2.0;
        case Ease::QuadIn:
            return PowerIn(t, 2);
        case Ease::QuadOut:
            return PowerOut(t, 2);
        case Ease::QuadInOut:
            return PowerInOut(t, 2);
        case Ease::CubicIn:
            return PowerIn(t, 3);
        case Ease::CubicOut:
            return PowerOut(t, 3);
        case Ease::CubicInOut:
            return PowerInOut(t, 3);
        case Ease::QuartIn:
            return PowerIn(t, 4);
        case Ease::QuartOut:
            return PowerOut(t, 4);
        case Ease::QuartInOut:
            return PowerInOut(t, 4);
        case Ease::QuintIn:
            return PowerIn(t, 5);
        case Ease::QuintOut:
            return PowerOut(t, 5);
        case Ease::QuintInOut:
            return PowerInOut(t, 5);
        case Ease::ExpoIn:
            return ExpoIn(t);
        case Ease::ExpoOut:
            return ExpoOut(t);
        case Ease::ExpoInOut:
            return ExpoInOut(t);
        case Ease::CircIn:
            return CircIn(t);
        case Ease::CircOut:
            return CircOut(t);
        case Ease::CircInOut:
            return CircInOut(t);
        case Ease::ElasticIn:
            return ElasticIn(t);
        case Ease::ElasticOut:
            return ElasticOut(t);
        case Ease::ElasticInOut:
            return ElasticInOut(t);
        case Ease::BackIn:
            return BackIn(t);
        case Ease::BackOut:
            return BackOut(t);
        case Ease::BackInOut:
            return BackInOut(t);
        case Ease::BounceIn:
            return BounceIn(t);
        case Ease::BounceOut:
            return BounceOut(t);
        case Ease::BounceInOut:
            return BounceInOut(t);
        case Ease::Flash:
            return FlashOver(t);
        case Ease::FlashIn:
            return FlashOver(PowerIn(t, 2));
        case Ease::FlashOut:
            // The warp changes the pace, not the number of swings: at t = 0.5 it gives 0.75, so x
            // = 2.25 and the value is 0.25.
            return FlashOver(PowerOut(t, 2));
        case Ease::FlashInOut:
            return FlashOver(PowerInOut(t, 2));
    }
    // Reached only by a value that matches no enumerator; it then acts as linear.
    return t;
}

}  // namespace engine
