// engine::SkeletonAnimation: the headless runtime of a skeleton: skin, set-up pose, one track of
// animations with completion and events, a time scale, tint and bone positions. Draws nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/SkeletonData.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

/// One animation on the track: what plays, whether it loops, and how far it has got.
struct TrackEntry {
    std::string animation;
    bool loop = false;
    float duration = 0.0f;  ///< seconds of one pass
    float time = 0.0f;      ///< seconds into the current pass, in [0, duration]
    int completions = 0;    ///< passes completed so far
    bool complete = false;  ///< a one-shot that reached its end (held on its last pose)
};

/// The state of one skeleton. The data is shared and read-only; everything else is per
/// instance. Callbacks run inside Update, in time order; a callback may set or add animations
/// (the change applies from that point on).
class SkeletonAnimation {
public:
    using CompleteHandler = std::function<void(const TrackEntry&)>;
    using EventHandler = std::function<void(const TrackEntry&, const SkeletonData::Event&)>;

    SkeletonAnimation() = default;
    /// Starts on the first skin of the data, in the set-up pose, with an empty track.
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& Data() const { return data_; }
    bool IsValid() const { return data_ != nullptr; }

    // ---- Skins and pose ------------------------------------------------------------------

    bool HasSkin(std::string_view name) const;
    /// Switches to skin `name`; false (skin unchanged) when the data has no such skin.
    bool SetSkin(std::string_view name);
    const std::string& Skin() const { return skin_; }
    /// Puts every bone back at its set-up position and rotation.
    void SetToSetupPose();

    // ---- The track ---------------------------------------------------------------------

    /// Plays `name` at once from its start, dropping the current entry and the queue; the
    /// dropped entries never report completion. False (track unchanged) for an unknown name.
    bool SetAnimation(std::string_view name, bool loop);
    /// Queues `name` to start when the current entry ends (a one-shot at its end, a looped one
    /// at the end of its current pass); plays at once when the track is empty.
    bool AddAnimation(std::string_view name, bool loop);
    /// Empties the track and the queue; the skeleton keeps its current pose.
    void ClearTrack();
    /// The entry playing now, or none.
    const TrackEntry* Current() const { return current_ ? &*current_ : nullptr; }
    std::size_t QueuedCount() const { return queue_.size(); }

    /// Advances the track by `deltaSeconds` x TimeScale(): events crossed fire once each in time
    /// order, completion at the end of a one-shot and of every pass of a looped one.
    void Update(float deltaSeconds);

    float TimeScale() const { return timeScale_; }
    /// Negative or non-finite values are ignored.
    void SetTimeScale(float scale);

    void OnComplete(CompleteHandler handler) { onComplete_ = std::move(handler); }
    void OnEvent(EventHandler handler) { onEvent_ = std::move(handler); }

    // ---- Look and bones ----------------------------------------------------------------

    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    struct BonePose {
        Vector2 local;
        float rotation = 0.0f;  ///< degrees, local to the parent
    };
    /// The bone's position in skeleton space (parents' offsets and rotations applied), or none
    /// for an unknown bone.
    std::optional<Vector2> BoneWorldPosition(std::string_view bone) const;
    /// The bone's rotation in skeleton space in degrees, or none for an unknown bone.
    std::optional<float> BoneWorldRotation(std::string_view bone) const;
    /// Moves a bone (local to its parent) until the next set-up pose; false for an unknown bone.
    bool SetBoneLocal(std::string_view bone, Vector2 position, float rotationDegrees);

private:
    const SkeletonData::Animation* Find(std::string_view name) const;
    void Start(const SkeletonData::Animation& animation, bool loop);
    /// Fires the current pass's events up to `time`; false once a handler replaced the entry.
    bool FireEventsUpTo(float time);
    int BoneIndex(std::string_view name) const;
    void WorldOf(int index, Vector2& position, float& rotation) const;
    /// World position and rotation of a bone, or none for an unknown bone.
    std::optional<std::pair<Vector2, float>> WorldPose(std::string_view bone) const;

    std::shared_ptr<const SkeletonData> data_;
    std::string skin_;
    std::optional<TrackEntry> current_;
    const SkeletonData::Animation* animation_ = nullptr;
    struct Queued {
        const SkeletonData::Animation* animation;
        bool loop;
    };
    std::deque<Queued> queue_;
    std::vector<BonePose> pose_;
    float timeScale_ = 1.0f;
    Color tint_ = Color::White();
    std::size_t eventCursor_ = 0;   ///< next event of the current pass
    std::uint64_t generation_ = 0;  ///< changes whenever the current entry is replaced
    CompleteHandler onComplete_;
    EventHandler onEvent_;
};

}  // namespace engine
