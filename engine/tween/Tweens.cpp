// The transform and path shortcuts, sequences, and control of tweens by target, id or all.
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/tween/detail/TweenNode.h"
#include "engine/tween/detail/TweenRunner.h"

namespace engine {
namespace detail {
namespace {

// Returns a reference into `v`, so one helper serves both reading and writing an axis. Anything
// other than X or Y selects z.
float& Component(Vector3& v, Axis axis) { return axis == Axis::X ? v.x : (axis == Axis::Y ? v.y : v.z); }

/// Moves a transform's world position along a path, optionally turning it to face ahead.
class PathTrack final : public TweenTrack {
public:
    // The transform is held by reference, so the track must not be applied after the object is
    // gone. FollowPath passes the same object as the tween's target, which ties the two together.
    PathTrack(Transform& transform, Path path, double lookAhead)
        : transform_(transform), path_(std::move(path)), lookAhead_(lookAhead) {}

    // A path gives its own positions, so there is no start value to read; the first step puts the
    // transform on the path wherever it was.
    void Capture() override {}
    void Apply(double eased) override {
        // An ease that overshoots is cut off at the ends of the path.
        const double at = std::clamp(eased, 0.0, 1.0);
        const Vector3 point = path_.PointAt(at);
        transform_.SetPosition(point);
        if (lookAhead_ <= 0.0) return;
        Vector3 from = point;
        Vector3 to = path_.PointAt(std::min(at + lookAhead_, 1.0));
        // Near the end the point ahead falls together with the current one and gives no direction,
        // so the last stretch of the path is used. With a look-ahead of 0.1, progress 0.95 faces
        // from 0.95 to 1, and progress 1 faces from 0.9 to the end.
        if (std::min(at + lookAhead_, 1.0) - at < 1e-6) {
            from = path_.PointAt(std::max(0.0, 1.0 - lookAhead_));
            to = path_.End();
        }
        const double dx = static_cast<double>(to.x) - from.x;
        const double dy = static_cast<double>(to.y) - from.y;
        // Points less than about 1e-6 apart in x and y give no usable direction. The old rotation
        // stays, where atan2 of two zeros would snap it to 0.
        if (dx * dx + dy * dy < 1e-12) return;
        Vector3 euler = transform_.EulerAngles();
        // Only z is turned, in degrees: heading (1, 0) gives 0 and (0, 1) gives 90. Height
        // differences in z play no part.
        euler.z = static_cast<float>(std::atan2(dy, dx) * 180.0 / std::numbers::pi);
        transform_.SetEulerAngles(euler);
    }

private:
    Transform& transform_;
    Path path_;
    double lookAhead_;
};

/// Shakes a transform's local position through random points about its start.
class ShakeTrack final : public TweenTrack {
public:
    ShakeTrack(Transform& transform, int points, float strength, float randomness, bool fadeOut)
        : transform_(transform), points_(points), strength_(strength), randomness_(randomness), fadeOut_(fadeOut) {}

    void Capture() override {
        // The start is read at capture, not when the tween is made, so the shake is centred on
        // where the transform is by then.
        start_ = transform_.LocalPosition();
        // One more entry than `points_`, all zero. The loop fills 1 to points_ - 1, so with 4
        // points entries 0 and 4 stay zero and the shake begins and ends at the start.
        offsets_.assign(static_cast<std::size_t>(points_) + 1, Vector2{});
        float angle = Random::Range(0.0f, 360.0f);
        // Point 0 and the last point are the start itself.
        for (int i = 1; i < points_; ++i) {
            // Each point lies roughly opposite the one before. A randomness of 0 swings back and
            // forth on one line; 90 turns by 90 to 270 degrees.
            if (i > 1) angle += 180.0f + Random::Range(-randomness_, randomness_);
            // With fading, 4 points and strength 1, the reaches are 0.75, 0.5 and 0.25.
            const float reach = fadeOut_ ? strength_ * (1.0f - static_cast<float>(i) / points_) : strength_;
            const double radians = angle * std::numbers::pi / 180.0;
            offsets_[static_cast<std::size_t>(i)] =
                Vector2{static_cast<float>(std::cos(radians)) * reach, static_cast<float>(std::sin(radians)) * reach};
        }
    }
    void Apply(double eased) override {
        const double at = std::clamp(eased, 0.0, 1.0) * points_;
        // The cap keeps `index + 1` inside the list. With 4 points, progress 1 gives at = 4, index
        // 3 and t = 1, which lands on the zero offset of entry 4.
        const auto index = std::min(static_cast<std::size_t>(at), static_cast<std::size_t>(points_ - 1));
        const float t = static_cast<float>(at - static_cast<double>(index));
        const Vector2 from = offsets_[index];
        const Vector2 to = offsets_[index + 1];
        // Offsets are added to the captured start, not to the current position, so steps do not
        // accumulate. Other changes to the local position during the shake are overwritten, z
        // included.
        Vector3 position = start_;
        position.x += from.x + (to.x - from.x) * t;
        position.y += from.y + (to.y - from.y) * t;
        transform_.SetLocalPosition(position);
    }

private:
    Transform& transform_;
    int points_;
    float strength_;
    float randomness_;
    bool fadeOut_;
    Vector3 start_;
    std::vector<Vector2> offsets_;
};

/// Runs `operation` on every top-level tween matching `match`; returns how many matched.
template <class Match, class Operation>
int ForEachMatching(Match match, Operation operation) {
    int count = 0;
    for (const NodePtr& node : TweenRunner::Get().Live()) {
        // Flags are read as each node's turn comes, so one discarded by an earlier operation's
        // callback is passed over. Skipping nested tweens also avoids the warnings that control
        // operations log for them.
        if (node->dead || node->nested || !match(*node)) continue;
        // Counts matches before the operation runs, whatever its outcome.
        ++count;
        TweenNode::Busy busy(*node);
        operation(node);
    }
    return count;
}

auto OfTarget(const Object& target) {
    // The lambda refers to the caller's object, so it must not be kept beyond the call it is made
    // for.
    return [&target](const TweenNode& node) { return node.hasTarget && node.target.Is(&target); };
}

}  // namespace
}  // namespace detail

using detail::TweenOps;

// ---- Transforms ------------------------------------------------------------------------------

namespace {

using ReadVector = Vector3 (Transform::*)() const;
using WriteVector = void (Transform::*)(Vector3);

Tween VectorTween(GameObject& object, Vector3 end, float seconds, ReadVector read, WriteVector write) {
    // The accessors are member pointers, so this one function serves world position, local
    // position and scale. The transform is looked up on each call rather than held.
    return Tweens::To(
        object, [read](GameObject& o) { return (o.GetTransform().*read)(); },
        [write](GameObject& o, Vector3 v) { (o.GetTransform().*write)(v); }, end, seconds);
}

/// One axis of a transform vector: the others are read back at every write, so tweens of other
/// axes of the same vector run side by side.
Tween AxisTween(GameObject& object, Axis axis, float end, float seconds, ReadVector read, WriteVector write) {
    return Tweens::To(
        object,
        [axis, read](GameObject& o) {
            Vector3 v = (o.GetTransform().*read)();
            return detail::Component(v, axis);
        },
        [axis, read, write](GameObject& o, float value) {
            // The vector is read afresh just before the write. With a captured copy, an X tween
            // would undo what a Y tween wrote in the same frame.
            Transform& t = o.GetTransform();
            Vector3 v = (t.*read)();
            detail::Component(v, axis) = value;
            (t.*write)(v);
        },
        end, seconds);
}

}  // namespace

Tween Tweens::Move(GameObject& object, Vector3 position, float seconds) {
    return VectorTween(object, position, seconds, &Transform::Position, &Transform::SetPosition);
}

Tween Tweens::MoveAxis(GameObject& object, Axis axis, float value, float seconds) {
    return AxisTween(object, axis, value, seconds, &Transform::Position, &Transform::SetPosition);
}

Tween Tweens::MoveLocal(GameObject& object, Vector3 position, float seconds) {
    return VectorTween(object, position, seconds, &Transform::LocalPosition, &Transform::SetLocalPosition);
}

Tween Tweens::MoveLocalAxis(GameObject& object, Axis axis, float value, float seconds) {
    return AxisTween(object, axis, value, seconds, &Transform::LocalPosition, &Transform::SetLocalPosition);
}

Tween Tweens::Scale(GameObject& object, Vector3 scale, float seconds) {
    return VectorTween(object, scale, seconds, &Transform::LocalScale, &Transform::SetLocalScale);
}

Tween Tweens::Scale(GameObject& object, float scale, float seconds) {
    return Scale(object, Vector3{scale, scale, scale}, seconds);
}

Tween Tweens::ScaleAxis(GameObject& object, Axis axis, float value, float seconds) {
    return AxisTween(object, axis, value, seconds, &Transform::LocalScale, &Transform::SetLocalScale);
}

Tween Tweens::FollowPath(GameObject& object, Path path, float seconds, float lookAhead) {
    // A negative or non-finite look-ahead becomes 0, which PathTrack takes as no turning at all.
    const double ahead = std::isfinite(lookAhead) ? std::max(0.0f, lookAhead) : 0.0;
    return Tween(detail::NewValueNode(
        std::make_unique<detail::PathTrack>(object.GetTransform(), std::move(path), ahead), seconds, &object));
}

Tween Tweens::ShakePosition(GameObject& object, float seconds, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    // `vibrato` is points per second: 10 over 0.5 s gives 5. An unusable duration gives 0 here and
    // ends up at the minimum below.
    const double wanted =
        std::isfinite(seconds) && seconds > 0.0f ? std::round(static_cast<double>(vibrato) * seconds) : 0.0;
    // At least 2 points are needed for one to lie away from the start. The upper limit bounds the
    // offset list and keeps the cast to int in range.
    const int points = static_cast<int>(std::clamp(wanted, 2.0, 100000.0));
    const float spread = std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 0.0f;
    const float reach = std::isfinite(strength) ? strength : 0.0f;
    Tween tween(detail::NewValueNode(
        std::make_unique<detail::ShakeTrack>(object.GetTransform(), points, reach, spread, fadeOut), seconds, &object));
    // Replaces the default ease the new node was given, so the points are passed at an even pace.
    tween.SetEase(Ease::Linear);
    return tween;
}

// ---- Sequences -------------------------------------------------------------------------------

Sequence Tweens::NewSequence() { return Sequence(detail::NewSequenceNode()); }

// ---- By target, by id, all -------------------------------------------------------------------

bool Tweens::IsTweening(const Object& target) {
    for (const detail::NodePtr& node : detail::TweenRunner::Get().Live()) {
        // Nested tweens count here, unlike in the operations below, so an object moved only by a
        // sequence's item is still reported.
        if (node->hasTarget && node->target.Is(&target) && !node->paused && !node->complete) return true;
    }
    return false;
}

int Tweens::Kill(const Object& target, bool complete) {
    return detail::ForEachMatching(detail::OfTarget(target),
                                   [complete](const detail::NodePtr& n) { TweenOps::Kill(n, complete); });
}

int Tweens::Complete(const Object& target, bool withCallbacks) {
    return detail::ForEachMatching(
        [&target](const detail::TweenNode& n) { return detail::OfTarget(target)(n) && !n.complete; },
        [withCallbacks](const detail::NodePtr& n) { TweenOps::Complete(n, withCallbacks); });
}

int Tweens::Pause(const Object& target) {
    // Sets the flag directly, as nested and discarded tweens are already filtered out. Tweens that
    // were paused before are counted again, whereas Play counts only paused ones.
    return detail::ForEachMatching(detail::OfTarget(target), [](const detail::NodePtr& n) { n->paused = true; });
}

int Tweens::Play(const Object& target) {
    return detail::ForEachMatching(
        [&target](const detail::TweenNode& n) { return detail::OfTarget(target)(n) && n.paused; },
        [](const detail::NodePtr& n) { n->paused = false; });
}

int Tweens::KillById(std::string_view id, bool complete) {
    // The whole id must match. An empty id matches the top-level tweens that were given none.
    return detail::ForEachMatching([id](const detail::TweenNode& n) { return n.id == id; },
                                   [complete](const detail::NodePtr& n) { TweenOps::Kill(n, complete); });
}

int Tweens::KillAll(bool complete) {
    // Items inside sequences are not visited or counted; they go when their sequence is discarded.
    return detail::ForEachMatching([](const detail::TweenNode&) { return true; },
                                   [complete](const detail::NodePtr& n) { TweenOps::Kill(n, complete); });
}

int Tweens::ActiveCount() { return static_cast<int>(detail::TweenRunner::Get().LiveCount()); }

}  // namespace engine
