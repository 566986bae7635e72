// engine::SkeletonAnimation: track advance, events, completion, skins and bone poses.
#include "engine/media/SkeletonAnimation.h"

#include <cmath>
#include <numbers>

namespace engine {

// Plays one track of animations against shared skeleton data and keeps a bone pose beside it.
// Start installs an entry, Update moves its time and fires events through a cursor, and the queue
// supplies the next entry at the end of a pass. Handlers may change the track in the middle of
// Update, so replacing or clearing the entry bumps a generation counter that is compared after
// each call out. The pose is separate state: playback does not touch it.
SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (data_ && !data_->Skins().empty()) skin_ = data_->Skins().front();
    SetToSetupPose();
}

bool SkeletonAnimation::HasSkin(std::string_view name) const { return data_ && data_->HasSkin(name); }

bool SkeletonAnimation::SetSkin(std::string_view name) {
    if (!HasSkin(name)) return false;
    skin_ = std::string(name);
    return true;
}

void SkeletonAnimation::SetToSetupPose() {
    pose_.clear();
    if (!data_) return;
    // Pushed in the data's bone order, because one bone index is used for both arrays.
    for (const auto& bone : data_->Bones()) pose_.push_back({bone.position, 0.0f});
}

const SkeletonData::Animation* SkeletonAnimation::Find(std::string_view name) const {
    return data_ ? data_->FindAnimation(name) : nullptr;
}

void SkeletonAnimation::Start(const SkeletonData::Animation& animation, bool loop) {
    current_ = TrackEntry{};
    current_->animation = animation.name;
    current_->loop = loop;
    current_->duration = animation.duration;
    animation_ = &animation;
    eventCursor_ = 0;
    ++generation_;
}

bool SkeletonAnimation::SetAnimation(std::string_view name, bool loop) {
    const auto* animation = Find(name);
    if (animation == nullptr) return false;
    queue_.clear();
    Start(*animation, loop);
    return true;
}

bool SkeletonAnimation::AddAnimation(std::string_view name, bool loop) {
    const auto* animation = Find(name);
    if (animation == nullptr) return false;
    if (!current_) {
        Start(*animation, loop);
    } else {
        queue_.push_back({animation, loop});
    }
    return true;
}

void SkeletonAnimation::ClearTrack() {
    queue_.clear();
    current_.reset();
    animation_ = nullptr;
    ++generation_;
}

void SkeletonAnimation::SetTimeScale(float scale) {
    if (std::isfinite(scale) && scale >= 0.0f) timeScale_ = scale;
}

// Relies on the events being in ascending time, as it stops at the first later one. With events at
// 0.2 and 0.5, a call with 0.3 fires the first and leaves the cursor on the second.
bool SkeletonAnimation::FireEventsUpTo(float time) {
    const std::uint64_t generation = generation_;
    const auto& events = animation_->events;
    while (eventCursor_ < events.size() && events[eventCursor_].time <= time) {
        // The cursor moves on before the handler runs: a handler that starts an animation resets
        // it to 0, and a later increment would skip that animation's first event.
        const SkeletonData::Event& event = events[eventCursor_++];
        if (onEvent_) onEvent_(*current_, event);
        if (generation_ != generation) return false;
    }
    return true;
}

// Spends the scaled delta pass by pass. A looped 1 s entry at 0.75 given 0.5 uses 0.25 to finish
// the pass, completes once, and ends at 0.25 of the next.
void SkeletonAnimation::Update(float deltaSeconds) {
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0.0f) return;
    float remaining = deltaSeconds * timeScale_;
    while (current_ && !current_->complete) {
        const std::uint64_t generation = generation_;
        TrackEntry& entry = *current_;
        if (entry.time + remaining < entry.duration) {
            entry.time += remaining;
            FireEventsUpTo(entry.time);
            return;
        }
        remaining -= entry.duration - entry.time;
        entry.time = entry.duration;
        // A handler replaced or cleared the entry, so the rest of this delta is dropped.
        if (!FireEventsUpTo(entry.duration)) return;
        ++entry.completions;
        // Set before the handler runs so that it sees the final state. With something queued the
        // entry is left unmarked, as the queue takes over below.
        if (!entry.loop && queue_.empty()) entry.complete = true;
        if (onComplete_) onComplete_(entry);
        // Must come before `entry` is used again, since ClearTrack in the handler destroys what it
        // refers to.
        if (generation_ != generation) return;
        // Adding to the queue does not change the generation, so an animation the handler queued
        // starts here, within the same update.
        if (!queue_.empty()) {
            const Queued next = queue_.front();
            queue_.pop_front();
            Start(*next.animation, next.loop);
        } else if (entry.loop) {
            // A pass of no length completes once per update rather than forever.
            if (entry.duration <= 0.0f) return;
            entry.time = 0.0f;
            eventCursor_ = 0;
        }
    }
}

int SkeletonAnimation::BoneIndex(std::string_view name) const {
    if (!data_) return -1;
    const auto& bones = data_->Bones();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Recurses to the root, then turns the local offset by the parent's rotation. With the parent at
// (10, 0) turned 90 degrees, a local (5, 0) lands at (10, 5).
void SkeletonAnimation::WorldOf(int index, Vector2& position, float& rotation) const {
    const int parent = data_->Bones()[static_cast<std::size_t>(index)].parent;
    const BonePose& pose = pose_[static_cast<std::size_t>(index)];
    if (parent < 0) {
        position = pose.local;
        rotation = pose.rotation;
        return;
    }
    Vector2 parentPosition;
    float parentRotation = 0.0f;
    WorldOf(parent, parentPosition, parentRotation);
    const float radians = parentRotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    position = Vector2(parentPosition.x + pose.local.x * c - pose.local.y * s,
                       parentPosition.y + pose.local.x * s + pose.local.y * c);
    rotation = parentRotation + pose.rotation;
}

std::optional<std::pair<Vector2, float>> SkeletonAnimation::WorldPose(std::string_view bone) const {
    const int index = BoneIndex(bone);
    if (index < 0) return std::nullopt;
    std::pair<Vector2, float> pose;
    WorldOf(index, pose.first, pose.second);
    return pose;
}

std::optional<Vector2> SkeletonAnimation::BoneWorldPosition(std::string_view bone) const {
    if (auto pose = WorldPose(bone)) return pose->first;
    return std::nullopt;
}

std::optional<float> SkeletonAnimation::BoneWorldRotation(std::string_view bone) const {
    if (auto pose = WorldPose(bone)) return pose->second;
    return std::nullopt;
}

bool SkeletonAnimation::SetBoneLocal(std::string_view bone, Vector2 position, float rotationDegrees) {
    const int index = BoneIndex(bone);
    if (index < 0) return false;
    pose_[static_cast<std::size_t>(index)] = {position, rotationDegrees};
    return true;
}

}  // namespace engine
