// engine::Curve: a curve asset of key frames with tangents, evaluated by cubic Hermite
// interpolation between neighbouring keys; tweens use one as a custom ease.
#pragma once

#include <vector>

namespace engine {

/// One key frame: the curve passes through (time, value) with the slope inTangent on arrival
/// and outTangent on departure (value units per time unit). A non-finite tangent makes the
/// segment it belongs to a step: the curve holds the left key's value until the right key.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A value over time given by key frames. Between keys k0 and k1, with d = k1.time - k0.time
/// and s = (t - k0.time) / d, the value is the cubic Hermite
///     h00(s) k0.value + h10(s) d k0.outTangent + h01(s) k1.value + h11(s) d k1.inTangent
/// with h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2.
/// Before the first key and after the last the curve holds their values; an empty curve is 0.
/// As an ease, its time axis is the tween's progress 0..1 and its value the eased progress.
class Curve {
public:
    Curve() = default;
    /// Keys in any order; they are kept sorted by time (keys of equal time keep their order).
    explicit Curve(std::vector<CurveKey> keys);

    const std::vector<CurveKey>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }

    float Evaluate(float time) const;

private:
    std::vector<CurveKey> keys_;
};

}  // namespace engine
