// The battle piece's skeleton: animations, spawn events, alpha and skill-time advance.
#include "battle_view/SpineObject.h"

#include <array>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "assets/AddressablesManager.h"
#include "battle_view/InGameTimeController.h"
#include "core/PrintLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "player/CharacterSettingData.h"

namespace plumvale {

// Drives one piece's skeleton. A play call puts an animation on the track and stores a fresh
// shared state in current_; the callbacks hooked up by Listen consult current_ and spawnEvents_
// when the runtime reports a completed pass or an event. Assigning skeleton data empties both
// before listening again, so spawn callbacks have to be added after the data. While the unscaled
// flag is set, Update also advances the skeleton by skill time.
std::string_view AnimationName(eSpineCharacterAni ani) {
    static constexpr std::array<std::string_view, 11> kNames{"Attack", "Bind",     "Die",   "Groggy",  "Hit", "Idle",
                                                             "Skill",  "SkillEnd", "Spawn", "Victory", "None"};
    const auto index = static_cast<std::size_t>(ani);
    return index < kNames.size() ? kNames[index] : kNames.back();
}

// The static empty string gives an invalid entry something that outlives the call to refer to,
// since the result is a reference.
const std::string& SpineTrackEntry::Animation() const {
    static const std::string kNone;
    return state_ ? state_->animation : kNone;
}

// The entry shares its state with the SpineObject, so a handler added after the play call has
// returned still runs. Once another play has replaced the entry, its handlers are no longer
// consulted.
void SpineTrackEntry::AddComplete(std::function<void()> handler) {
    if (state_ && handler) state_->onComplete.push_back(std::move(handler));
}

engine::Renderer* SpineObject::meshRender() {
    if (render.Get() == nullptr) render = GetComponent<engine::Renderer>();
    return render.Get();
}

engine::SkeletonRenderer* SpineObject::spineAnimation() {
    if (skeletonAnimation.Get() == nullptr) skeletonAnimation = GetComponent<engine::SkeletonRenderer>();
    return skeletonAnimation.Get();
}

SpineTrackEntry SpineObject::PlayAnimation(eSpineCharacterAni ani, bool loop, bool play_pre_animation) {
    return Play(std::string(AnimationName(ani)), loop, play_pre_animation);
}

// Attack with the job "Archer" plays "Attack_Archer".
SpineTrackEntry SpineObject::PlayMonsterJobAnimation(std::string_view job, eSpineCharacterAni ani, bool loop,
                                                     bool play_pre_animation) {
    return Play(std::string(AnimationName(ani)) + "_" + std::string(job), loop, play_pre_animation);
}

SpineTrackEntry SpineObject::Play(const std::string& name, bool loop, bool play_pre_animation) {
    engine::SkeletonRenderer* skeleton = spineAnimation();
    if (skeleton == nullptr || !skeleton->IsLoaded()) {
        PrintLog::LogError("SpineObject: no skeleton to play " + name + " on " + Name());
        return {};
    }
    // A failed play returns before current_ is touched, so the earlier entry stays current and
    // keeps its handlers.
    if (!skeleton->State().SetAnimation(name, loop)) {
        PrintLog::LogError("SpineObject: the skeleton of " + Name() + " has no animation " + name);
        return {};
    }
    // Each play gets its own state, even for the same name, so handlers of the earlier play do not
    // carry over.
    current_ = std::make_shared<SpineTrackEntry::State>();
    current_->animation = name;
    SpineTrackEntry entry(current_);
    if (play_pre_animation) {
        // Added before the entry is returned, so it runs ahead of the caller's handlers. The
        // member is read at completion time, so it may be assigned after the play call.
        entry.AddComplete([this] {
            if (action_play_preanimation) action_play_preanimation();
        });
    }
    return entry;
}

void SpineObject::SetResource(const CharacterSettingData& data, const std::string& skinName, SpawnCallback spawnEvent) {
    const CharacterDatas::CharacterInfo* info = data.infodata();
    if (info == nullptr) {
        PrintLog::LogError("SpineObject: the character has no definition");
        return;
    }
    SetSkeletonData(info->Get_PathSpine(), skinName, std::move(spawnEvent));
}

void SpineObject::SetSkeletonData(const std::string& key, const std::string& skinName, SpawnCallback spawnEvent) {
    animationDuration.clear();
    engine::SkeletonRenderer* skeleton = spineAnimation();
    if (skeleton == nullptr) {
        PrintLog::LogError("SpineObject: no skeleton component on " + Name());
        return;
    }
    if (auto data = AddressablesManager::Instance()->LoadAsset<engine::SkeletonData>(key)) {
        SetSkeletonData(std::const_pointer_cast<const engine::SkeletonData>(data), skinName);
        skeleton->SetTintBlack(true);
        skeleton->State().SetToSetupPose();
    }
    // Reads the lengths from whatever data the component holds now, which is the earlier skeleton
    // when the load gave nothing.
    if (skeleton->IsLoaded()) {
        for (const auto& animation : skeleton->State().Data()->Animations())
            animationDuration[animation.name] = animation.duration;
    }
    // Has to come after the assignment above, which empties spawnEvents_ and would drop the new
    // callback.
    AddSpawnEvent(std::move(spawnEvent));
}

void SpineObject::SetSkeletonData(std::shared_ptr<const engine::SkeletonData> data, const std::string& initialSkin) {
    engine::SkeletonRenderer* skeleton = spineAnimation();
    if (skeleton == nullptr || !data) return;
    skeleton->Initialize(std::move(data), initialSkin);
    // Forgets the old entry, so its handlers cannot fire for an animation of the same name on the
    // new skeleton.
    current_.reset();
    spawnEvents_.clear();
    Listen();
}

void SpineObject::Listen() {
    engine::SkeletonRenderer* skeleton = spineAnimation();
    if (skeleton == nullptr) return;
    skeleton->State().OnComplete([this](const engine::TrackEntry& entry) {
        // The local pointer keeps the state alive while its handlers run, since one of them may
        // start another animation and replace current_.
        std::shared_ptr<SpineTrackEntry::State> playing = current_;
        if (!playing || playing->animation != entry.animation) return;
        // Runs a copy, because a handler may add further handlers to the same entry.
        for (const auto& handler : std::vector(playing->onComplete)) handler();
    });
    skeleton->State().OnEvent([this](const engine::TrackEntry&, const engine::SkeletonData::Event& event) {
        bool malformed = false;
        const int index = SpawnIndex(event.name, malformed);
        if (index < 0) return;
        if (malformed) PrintLog::LogWarning("SpineObject: spawn event " + event.name + " has no number; counted as 0");
        for (const auto& callback : std::vector(spawnEvents_)) {
            if (callback) callback(index);
        }
    });
}

void SpineObject::AddSpawnEvent(SpawnCallback callback) {
    if (callback) spawnEvents_.push_back(std::move(callback));
}

// "Spawn" gives 0 and "Spawn_2_" is trimmed to "2" and gives 2. "Spawn_x" gives 0 with malformed
// set, while "Hit" gives -1.
int SpineObject::SpawnIndex(std::string_view eventName, bool& malformed) {
    malformed = false;
    const std::string_view prefix = kSpawnEventPrefix;
    // substr shortens its count to what is there, so a name shorter than the prefix simply
    // compares unequal.
    if (eventName.substr(0, prefix.size()) != prefix) return -1;
    std::string_view rest = eventName.substr(prefix.size());
    while (!rest.empty() && rest.front() == '_') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == '_') rest.remove_suffix(1);
    if (rest.empty()) return 0;
    int index = 0;
    const char* end = rest.data() + rest.size();
    auto [ptr, ec] = std::from_chars(rest.data(), end, index);
    // from_chars accepts a leading minus, so the digit test is what keeps "Spawn_-1" from
    // returning the -1 that means no spawn event. The other two tests reject a number too large
    // for int and trailing text such as "2b".
    if (!std::isdigit(static_cast<unsigned char>(rest.front())) || ec != std::errc() || ptr != end) {
        malformed = true;
        return 0;
    }
    return index;
}

void SpineObject::SetAlpha(float alpha) {
    if (engine::SkeletonRenderer* skeleton = spineAnimation()) skeleton->State().SetTint({1.0f, 1.0f, 1.0f, alpha});
}

void SpineObject::SetAnimationSpeed(float value) {
    if (engine::SkeletonRenderer* skeleton = spineAnimation()) skeleton->State().SetTimeScale(value);
}

// Starts from full alpha whatever the tint was before and leaves the skeleton at 0, so a piece
// shown again needs SetAlpha.
engine::Tween SpineObject::DoRankUpFade(std::function<void()> callback) {
    engine::Tween fade = engine::Tweens::FromTo(
        *this, [](SpineObject& self, float alpha) { self.SetAlpha(alpha); }, 1.0f, 0.0f, kRankUpFadeSeconds);
    if (callback) fade.OnCompleted(std::move(callback));
    return fade;
}

void SpineObject::SetBlackProperty(float value) {
    if (engine::Renderer* renderer = meshRender())
        renderer->Overrides().SetColor("_Black", {value, value, value, 0.0f});
}

// The map is filled only by the SetSkeletonData overload that takes a key, and the name must match
// exactly.
float SpineObject::GetAnimationDuration(const std::string& name) const {
    auto found = animationDuration.find(name);
    if (found == animationDuration.end()) throw std::out_of_range("Invalid Key: " + name);
    return found->second;
}

void SpineObject::SetSkin(const std::string& name) {
    if (engine::SkeletonRenderer* skeleton = spineAnimation()) {
        skeleton->State().SetSkin(name);
        skeleton->State().SetToSetupPose();
    }
}

// Multiplies the current local scale instead of replacing it, so calls compound: 2 applied twice
// gives 4 times the size.
void SpineObject::SetScale(engine::Vector3 multiplier) {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 scale = transform.LocalScale();
    transform.SetLocalScale({scale.x * multiplier.x, scale.y * multiplier.y, scale.z * multiplier.z});
}

void SpineObject::Update() {
    if (!isUseUnscalsedTime) return;
    engine::SkeletonRenderer* skeleton = spineAnimation();
    if (skeleton == nullptr || !skeleton->IsLoaded()) return;
    InGameTimeController* time = TimeController();
    // With 0.02 s of real time and a skill scale of 2, the skeleton moves on by 0.04 s. Without a
    // time control the scale is 1, so it follows real time.
    skeleton->State().Update(engine::Time::UnscaledDeltaTime() * (time != nullptr ? time->SkillTimeScale() : 1.0f));
}

InGameTimeController* SpineObject::TimeController() { return tc.Get(); }

}  // namespace plumvale
