// Curve evaluation: clamped ends, cubic Hermite segments, stepped segments for infinite tangents.
#include "engine/tween/Curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// Stores key frames and blends between them. The constructor sorts the keys once, and Evaluate
// relies on that order for its end checks and its binary search. Handling the ends first leaves
// the search with a key on both sides.
Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // The negated comparison also catches a NaN time, which would otherwise reach the search.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after `time`; its predecessor starts the segment.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& k1 = *next;
    const CurveKey& k0 = *(next - 1);
    const double d = static_cast<double>(k1.time) - k0.time;
    if (d <= 0.0) return k1.value;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const double s = (time - k0.time) / d;
    const double s2 = s * s;
    const double s3 = s2 * s;
    const double h00 = 2.0 * s3 - 3.0 * s2 + 1.0;
    const double h10 = s3 - 2.0 * s2 + s;
    const double h01 = -2.0 * s3 + 3.0 * s2;
    const double h11 = s3 - s2;
    // Tangents are slopes per time unit, hence the factor d. Halfway between values 0 and 1 with
    // flat tangents, h01 = 0.5 gives 0.5.
    return static_cast<float>(h00 * k0.value + h10 * d * k0.outTangent + h01 * k1.value + h11 * d * k1.inTangent);
}

}  // namespace engine
