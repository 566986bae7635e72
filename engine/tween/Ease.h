// engine::Ease: the ease list of the tween layer (codes 0 to 35) and the pure functions behind it.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

/// How a tween's progress (0 at its start, 1 at its end) maps onto its value. The numbers are the
/// codes that assets and callers pass around: 0 unset, 1 linear, then the in, out and in-out forms
/// of ten families (2 to 31), then the four flash forms (32 to 35).
enum class Ease : std::uint8_t {
    /// The tween layer's default ease (TweenSettings::DefaultEase, QuadOut unless changed).
    Unset = 0,
    Linear = 1,
    SineIn = 2,
    SineOut = 3,
    SineInOut = 4,
    QuadIn = 5,
    QuadOut = 6,
    QuadInOut = 7,
    CubicIn = 8,
    CubicOut = 9,
    CubicInOut = 10,
    QuartIn = 11,
    QuartOut = 12,
    QuartInOut = 13,
    QuintIn = 14,
    QuintOut = 15,
    QuintInOut = 16,
    ExpoIn = 17,
    ExpoOut = 18,
    ExpoInOut = 19,
    CircIn = 20,
    CircOut = 21,
    CircInOut = 22,
    ElasticIn = 23,
    ElasticOut = 24,
    ElasticInOut = 25,
    BackIn = 26,
    BackOut = 27,
    BackInOut = 28,
    BounceIn = 29,
    BounceOut = 30,
    BounceInOut = 31,
    /// Blinks between start and end kFlashSwings times, at an even pace.
    Flash = 32,
    /// The flash swings, slow at first (time warped by QuadIn).
    FlashIn = 33,
    /// The flash swings, slowing down (time warped by QuadOut).
    FlashOut = 34,
    /// The flash swings, slow at both ends (time warped by QuadInOut).
    FlashInOut = 35,
};

/// The ease an unset ease stands for until TweenSettings::SetDefaultEase says otherwise.
inline constexpr Ease kInitialDefaultEase = Ease::QuadOut;
/// Back eases overshoot by this much (the classic 10 % overshoot); in-out back uses 1.525 times it.
inline constexpr double kBackOvershoot = 1.70158;
/// Elastic eases oscillate with this period (fraction of the tween); in-out elastic 1.5 times it.
inline constexpr double kElasticPeriod = 0.3;
/// How many times a flash ease moves between start and end; odd, so it ends on the end value.
inline constexpr int kFlashSwings = 3;

/// The ease with `code` (0 to 35), or nothing for any other number.
std::optional<Ease> EaseFromCode(int code);
/// The code of `ease` (its enumerator value).
constexpr int EaseCode(Ease ease) { return static_cast<int>(ease); }

/// The eased progress of `ease` at progress `t` (clamped to [0, 1]). Pure: Ease::Unset evaluates as
/// kInitialDefaultEase; tweens resolve Unset through TweenSettings when they are made. Every ease
/// gives exactly 0 at t = 0 and 1 at t = 1; back and elastic eases leave [0, 1] in between.
///
/// Defining formulas, with u = 1 - t, and In the in form of the same family:
///   Sine      in 1 - cos(t pi / 2)            out sin(t pi / 2)       in-out (1 - cos(t pi)) / 2
///   Quad..Quint (power p = 2..5)  in t^p      out 1 - u^p
///             in-out t < 1/2: 2^(p-1) t^p, else 1 - (2 - 2t)^p / 2
///   Expo      in 2^(10t - 10)                 out 1 - 2^(-10t)        (0 and 1 exact at the ends)
///             in-out t < 1/2: 2^(20t - 10) / 2, else (2 - 2^(10 - 20t)) / 2
///   Circ      in 1 - sqrt(1 - t^2)            out sqrt(1 - u^2)
///             in-out t < 1/2: (1 - sqrt(1 - 4t^2)) / 2, else (1 + sqrt(1 - (2 - 2t)^2)) / 2
///   Elastic   with w = 2 pi / kElasticPeriod: in -2^(10t - 10) sin(w (t - 1 - kElasticPeriod / 4))
///             out 2^(-10t) sin(w (t - kElasticPeriod / 4)) + 1
///             in-out with period q = 1.5 kElasticPeriod, w' = 2 pi / q, s = 2t - 1:
///             t < 1/2: -2^(10s) sin(w' (s - q / 4)) / 2, else 2^(-10s) sin(w' (s - q / 4)) / 2 + 1
///   Back      with s = kBackOvershoot: in t^2 ((s + 1) t - s)     out 1 + (s + 1)(t - 1)^3 + s (t - 1)^2
///             in-out with s' = 1.525 s: t < 1/2: (2t)^2 ((s' + 1) 2t - s') / 2,
///             else ((2t - 2)^2 ((s' + 1)(2t - 2) + s') + 2) / 2
///   Bounce    out: four parabolic arcs 7.5625 x^2 (+0.75, +0.9375, +0.984375) split at 1, 2 and 2.5
///             over 2.75; in 1 - out(u); in-out t < 1/2: (1 - out(1 - 2t)) / 2, else (1 + out(2t - 1)) / 2
///   Flash     with w(t) the time warp (t, QuadIn, QuadOut, QuadInOut) and x = kFlashSwings w(t):
///             the triangle wave through 0 at even x and 1 at odd x.
double EaseValue(Ease ease, double t);

}  // namespace engine
