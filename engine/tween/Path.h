// engine::Path: a straight or cubic Bezier path through points, walked at constant speed along
// its length (what path tweens move an object along).
#pragma once

#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

/// Kind of each segment of a Path.
enum class PathKind {
    /// Straight lines from point to point.
    Straight,
    /// Cubic Bezier segments: each has two control points between its ends.
    CubicBezier,
};

/// An immutable path. Positions along it are given as a fraction of its length (0 at the start, 1
/// at the end), so equal steps of the fraction cover equal arc lengths. The length is measured in
/// the x/y plane (z is carried along the curve but not counted), by sampling each segment at
/// `samplesPerSegment` evenly spaced parameter values; between samples the parameter is
/// interpolated linearly, and the point is then evaluated on the exact curve.
class Path {
public:
    static constexpr int kDefaultSamplesPerSegment = 10;

    /// Through `points` in order. Fewer than two points make an empty path that stays at its only
    /// point (or at the origin).
    static Path Straight(std::vector<Vector3> points, int samplesPerSegment = kDefaultSamplesPerSegment);
    /// `points` = start, then for each segment its first control point, its second control point
    /// and its end: B(t) = (1-t)^3 P0 + 3(1-t)^2 t C1 + 3(1-t) t^2 C2 + t^3 P1. Trailing points that
    /// make no whole segment are ignored.
    static Path CubicBezier(std::vector<Vector3> points, int samplesPerSegment = kDefaultSamplesPerSegment);

    PathKind Kind() const { return kind_; }
    int SegmentCount() const { return segments_; }
    /// The sampled length in the x/y plane, world units.
    double Length() const { return length_; }
    /// The first point, and the end of the last segment (the start again for a path without one).
    Vector3 Start() const;
    Vector3 End() const;

    /// The point at `fraction` (clamped to [0, 1]) of the length. A path whose x/y length is 0
    /// is walked by its curve parameter instead, segment by segment.
    Vector3 PointAt(double fraction) const;

private:
    Path(PathKind kind, std::vector<Vector3> points, int samplesPerSegment);
    /// The exact point of segment `segment` at curve parameter `t` in [0, 1].
    Vector3 Evaluate(int segment, double t) const;

    PathKind kind_ = PathKind::Straight;
    std::vector<Vector3> points_;
    int segments_ = 0;
    int samples_ = kDefaultSamplesPerSegment;
    /// Cumulative x/y length at each sample: segments_ * samples_ + 1 entries.
    std::vector<double> lengths_;
    double length_ = 0.0;
};

}  // namespace engine
