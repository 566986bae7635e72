// engine::AudioSource and engine::Audio: real-time advance and the audible set.
#include "engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Sources enter themselves in the mixer's list when they awake, and Audible walks that list to
// work out what would be heard. A source keeps two independent tracks: the main clip, driven by
// playing_, paused_ and time_, and a list of one-shots with their own positions; Update moves both
// forward. Levels are computed at the moment of asking, so a change of volume counts at once, even
// for sounds already started.
struct AudioMixer final : EngineModule {
    static constexpr const char* kModuleName = "engine_media.AudioMixer";
    std::vector<Ref<AudioSource>> sources;
    float listenerVolume = 1.0f;

    void Prune() {
        std::erase_if(sources, [](const Ref<AudioSource>& s) { return s.Get() == nullptr; });
    }
};

}  // namespace

void AudioSource::SetClip(SoundClip clip) {
    clip_ = std::move(clip);
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::SetVolume(float volume) {
    if (std::isfinite(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    if (std::isfinite(pitch) && pitch >= 0.0f) pitch_ = pitch;
}

void AudioSource::Play() {
    if (!clip_) return;
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::SetTime(float seconds) {
    if (std::isfinite(seconds)) time_ = std::clamp(seconds, 0.0f, clip_.Length());
}

void AudioSource::PlayOneShot(const SoundClip& clip, float volumeScale) {
    if (!clip) return;
    OneShot shot{clip, volumeScale, engine::Time::UnscaledTime(), 0.0f};
    // The history entry is a copy with position 0 that Update never moves; only the one in
    // oneShots_ advances. Stop clears oneShots_ but leaves this history.
    played_.push_back(shot);
    oneShots_.push_back(std::move(shot));
}

Tween AudioSource::FadeVolume(float end, float seconds) {
    return Tweens::To(*this, &AudioSource::Volume, &AudioSource::SetVolume, end, seconds);
}

void AudioSource::Awake() {
    auto& mixer = EngineModules::Get<AudioMixer>();
    mixer.Prune();
    mixer.sources.emplace_back(*this);
    if (playOnAwake_) Play();
}

void AudioSource::OnDestroy() {
    if (auto* mixer = EngineModules::Find<AudioMixer>()) mixer->Prune();
}

void AudioSource::Update() {
    const float advance = engine::Time::UnscaledDeltaTime() * pitch_;
    if (playing_ && !paused_) {
        time_ += advance;
        const float length = clip_.Length();
        if (time_ >= length) {
            // The overshoot is kept so that a loop does not drift: with a length of 2, a time of
            // 2.2 becomes 0.2. A length of 0 takes the other branch, since fmod by zero would give
            // NaN.
            if (loop_ && length > 0.0f) {
                time_ = std::fmod(time_, length);
            } else {
                playing_ = false;
                time_ = 0.0f;
            }
        }
    }
    // One-shots move on even while the main clip is paused or stopped, and at the source's current
    // pitch; a pitch of 0 holds them in place.
    for (OneShot& shot : oneShots_) shot.position += advance;
    std::erase_if(oneShots_, [](const OneShot& shot) { return shot.position >= shot.clip.Length(); });
}

std::vector<AudibleSound> Audio::Audible() {
    std::vector<AudibleSound> out;
    auto* mixer = EngineModules::Find<AudioMixer>();
    if (mixer == nullptr) return out;
    for (const Ref<AudioSource>& ref : mixer->sources) {
        const AudioSource* source = ref.Get();
        if (source == nullptr || !source->IsActiveAndEnabled() || source->Mute()) continue;
        // With the listener at 0.5 and the source at 0.8 the main clip is heard at 0.4, and a
        // one-shot of scale 0.5 at 0.2.
        const float level = mixer->listenerVolume * source->Volume();
        if (source->IsPlaying()) out.push_back({source->Clip().name, level, false});
        for (const auto& shot : source->ActiveOneShots()) {
            out.push_back({shot.clip.name, level * shot.volumeScale, true});
        }
    }
    // PlayOneShot does not clamp its scale, so a negative level is possible here and is dropped
    // along with the zeros.
    std::erase_if(out, [](const AudibleSound& s) { return s.level <= 0.0f; });
    // Being stable, the sort leaves equally loud sounds in the order in which their sources awoke.
    std::stable_sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.level > y.level; });
    return out;
}

float Audio::LevelOf(const std::string& clip) {
    float level = 0.0f;
    for (const auto& sound : Audible()) {
        if (sound.clip == clip) level += sound.level;
    }
    return level;
}

float Audio::ListenerVolume() {
    auto* mixer = EngineModules::Find<AudioMixer>();
    return mixer ? mixer->listenerVolume : 1.0f;
}

void Audio::SetListenerVolume(float volume) {
    if (std::isfinite(volume)) EngineModules::Get<AudioMixer>().listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
