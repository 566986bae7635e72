// Path sampling: a cumulative length table over evenly spaced curve parameters, inverted by
// binary search so a fraction of the length maps to a point.
#include "engine/tween/Path.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Builds paths and finds the point at a given share of their length. The constructor counts the
// segments and then samples them through Evaluate to fill the cumulative length table, so points_,
// segments_ and samples_ must be set before that loop. PointAt searches the table for the wanted
// length, turns the place between two samples into a segment and a curve parameter, and has
// Evaluate compute the point. Distances use x and y only, in double precision.
double PlanarDistance(Vector3 a, Vector3 b) {
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

Path Path::Straight(std::vector<Vector3> points, int samplesPerSegment) {
    return Path(PathKind::Straight, std::move(points), samplesPerSegment);
}

Path Path::CubicBezier(std::vector<Vector3> points, int samplesPerSegment) {
    return Path(PathKind::CubicBezier, std::move(points), samplesPerSegment);
}

Path::Path(PathKind kind, std::vector<Vector3> points, int samplesPerSegment)
    : kind_(kind), points_(std::move(points)), samples_(std::max(1, samplesPerSegment)) {
    if (points_.size() >= 2) {
        // Neighbouring Bezier segments share an end point, so each one after the first adds three
        // points: 7 points make two segments, and an eighth is dropped below. Two or three points
        // make none.
        segments_ = kind_ == PathKind::Straight ? static_cast<int>(points_.size()) - 1
                                                : static_cast<int>((points_.size() - 1) / 3);
    }
    // Points that make no whole Bezier segment are dropped, so End() is the last segment's end.
    if (kind_ == PathKind::CubicBezier && segments_ > 0) points_.resize(3 * static_cast<size_t>(segments_) + 1);
    lengths_.reserve(static_cast<size_t>(segments_) * samples_ + 1);
    // The leading 0 lets entry i hold the length up to sample i, and gives a path without segments
    // a length of 0.
    lengths_.push_back(0.0);
    for (int s = 0; s < segments_; ++s) {
        Vector3 previous = Evaluate(s, 0.0);
        for (int i = 1; i <= samples_; ++i) {
            const Vector3 point = Evaluate(s, static_cast<double>(i) / samples_);
            lengths_.push_back(lengths_.back() + PlanarDistance(previous, point));
            previous = point;
        }
    }
    length_ = lengths_.back();
}

Vector3 Path::Start() const { return points_.empty() ? Vector3{} : points_.front(); }
Vector3 Path::End() const { return segments_ == 0 ? Start() : points_.back(); }

Vector3 Path::Evaluate(int segment, double t) const {
    if (kind_ == PathKind::Straight) {
        const Vector3 a = points_[segment];
        const Vector3 b = points_[segment + 1];
        // Returning the end point itself keeps rounding out of the joins between segments.
        if (t >= 1.0) return b;
        const auto f = static_cast<float>(t);
        return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
    }
    const Vector3 p0 = points_[3 * segment];
    const Vector3 c1 = points_[3 * segment + 1];
    const Vector3 c2 = points_[3 * segment + 2];
    const Vector3 p1 = points_[3 * segment + 3];
    if (t >= 1.0) return p1;
    // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const double u = 1.0 - t;
    const double w0 = u * u * u;
    const double w1 = 3.0 * u * u * t;
    const double w2 = 3.0 * u * t * t;
    const double w3 = t * t * t;
    auto mix = [&](float a, float b, float c, float d) {
        return static_cast<float>(w0 * a + w1 * b + w2 * c + w3 * d);
    };
    return {mix(p0.x, c1.x, c2.x, p1.x), mix(p0.y, c1.y, c2.y, p1.y), mix(p0.z, c1.z, c2.z, p1.z)};
}

Vector3 Path::PointAt(double fraction) const {
    if (segments_ == 0) return Start();
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction >= 1.0) return End();
    const int sampleCount = segments_ * samples_;
    double sampleIndex = 0.0;  // position in samples, 0 .. sampleCount
    if (length_ > 0.0) {
        const double wanted = fraction * length_;
        // The first sample whose cumulative length reaches the wanted length ends the interval.
        auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), wanted);
        // The search starts at entry 1, so hi - 1 is a valid index; the minimum keeps hi on the
        // last entry if the search finds none.
        const auto hi = static_cast<int>(std::min<std::ptrdiff_t>(it - lengths_.begin(), sampleCount));
        const double from = lengths_[hi - 1];
        const double span = lengths_[hi] - from;
        // With straight points (0,0), (10,0), (10,30) and 10 samples each, half of the length 40
        // is 20. Samples 13 and 14 lie at 19 and 22, so the index is 13.33, which is segment 1 at
        // t = 0.33 and the point (10,10).
        sampleIndex = (hi - 1) + (span > 0.0 ? (wanted - from) / span : 0.0);
    } else {
        // Such a path may still move in z, so the fraction is spread evenly over the samples.
        sampleIndex = fraction * sampleCount;
    }
    // Rounding can bring the index up to the sample count; the minimum then keeps the last
    // segment, with t = 1.
    const int segment = std::min(static_cast<int>(sampleIndex / samples_), segments_ - 1);
    const double t = (sampleIndex - static_cast<double>(segment) * samples_) / samples_;
    return Evaluate(segment, t);
}

}  // namespace engine
