// SpineObject: the skeleton wrapper of one battle piece: loads its skeleton with a skin, plays
// its named animations on one track, turns "Spawn" events into spawn callbacks, fades it for a
// rank-up, and keeps it moving on skill time while world time is frozen.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle_view/SceneLookup.h"
#include "battle_view/eSpineCharacterAni.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/Renderer.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/tween/Tween.h"

namespace plumvale {

class CharacterSettingData;
class InGameTimeController;

/// The animation started by one play call. Completion handlers added here run each time that
/// entry completes a pass while it is still the one playing.
class SpineTrackEntry {
public:
    SpineTrackEntry() = default;
    bool IsValid() const { return static_cast<bool>(state_); }
    const std::string& Animation() const;
    /// Adds a handler; nothing for an invalid entry.
    void AddComplete(std::function<void()> handler);

private:
    friend class SpineObject;
    struct State {
        std::string animation;
        std::vector<std::function<void()>> onComplete;
    };
    explicit SpineTrackEntry(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

/// Sits on the piece's "Spine" object beside its SkeletonRenderer and Renderer. Main thread only.
class SpineObject final : public engine::Component {
public:
    using SpawnCallback = std::function<void(int index)>;
    /// Seconds of the rank-up fade.
    static constexpr float kRankUpFadeSeconds = 0.5f;
    static constexpr const char* kSpawnEventPrefix = "Spawn";

    /// Run when a one-shot played with play_pre_animation completes (the piece's return to its
    /// previous animation).
    std::function<void()> action_play_preanimation;

    /// Plays `ani` on the track at once (no blend), replacing what played. An unknown name is
    /// reported by the runtime and gives an invalid entry.
    SpineTrackEntry PlayAnimation(eSpineCharacterAni ani, bool loop, bool play_pre_animation);
    /// The monster form: the animation "{ani}_{job}".
    SpineTrackEntry PlayMonsterJobAnimation(std::string_view job, eSpineCharacterAni ani, bool loop,
                                            bool play_pre_animation);

    /// SetSkeletonData with the character's skeleton address.
    void SetResource(const CharacterSettingData& data, const std::string& skinName, SpawnCallback spawnEvent);
    /// Loads the skeleton at `key` (blocking) with `skinName` ("Star1" when empty), records every
    /// animation's length and listens for spawn events. An address that gives no skeleton keeps
    /// the previous data, and the lengths then describe it.
    void SetSkeletonData(const std::string& key, const std::string& skinName, SpawnCallback spawnEvent);
    /// Assigns skeleton data directly with an initial skin and re-initialises the component.
    void SetSkeletonData(std::shared_ptr<const engine::SkeletonData> data, const std::string& initialSkin);
    /// Events named "Spawn", "Spawn_<n>" ("_" trimmed from both ends of the rest) call `callback`
    /// with n (0 for none). A rest that is not a decimal number logs a warning and counts as 0.
    void AddSpawnEvent(SpawnCallback callback);

    /// The skeleton's tint becomes white with `alpha`.
    void SetAlpha(float alpha);
    void SetAnimationSpeed(float value);
    /// Whether the wrapper advances the skeleton itself on skill time each frame.
    void SetUpdate(bool isUnscaled) { isUseUnscalsedTime = isUnscaled; }
    bool IsUnscaled() const { return isUseUnscalsedTime; }
    /// Alpha 1 to 0 over 0.5 s; `callback` (may be empty) when it completes.
    engine::Tween DoRankUpFade(std::function<void()> callback);
    /// The shader colour "_Black" = (value, value, value, 0).
    void SetBlackProperty(float value);
    /// Recorded length of an animation; throws std::out_of_range "Invalid Key: {name}".
    float GetAnimationDuration(const std::string& name) const;
    void SetSkin(const std::string& name);
    void SetScale(engine::Vector3 multiplier);

    engine::Renderer* meshRender();
    engine::SkeletonRenderer* spineAnimation();
    InGameTimeController* TimeController();
    const std::map<std::string, float>& AnimationDurations() const { return animationDuration; }

    /// The index a spawn event name gives, or -1 when it is not a spawn event; a suffix that is
    /// not a decimal number gives 0 and sets `malformed`.
    static int SpawnIndex(std::string_view eventName, bool& malformed);

protected:
    void Update() override;

private:
    SpineTrackEntry Play(const std::string& name, bool loop, bool play_pre_animation);
    void Listen();

    engine::Ref<engine::Renderer> render;
    engine::Ref<engine::SkeletonRenderer> skeletonAnimation;
    SceneLookup<InGameTimeController> tc;
    std::map<std::string, float> animationDuration;
    bool isUseUnscalsedTime = false;
    std::shared_ptr<SpineTrackEntry::State> current_;
    std::vector<SpawnCallback> spawnEvents_;
};

}  // namespace plumvale
