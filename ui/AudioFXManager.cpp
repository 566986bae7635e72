// The sound-effects channel: stored settings, address loads and delayed one-shots.
#include "ui/AudioFXManager.h"

#include <memory>

#include "assets/AddressablesManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"

namespace plumvale {

// Plays one-shot effects through a single audio source that is made on demand. Both PlayOneShot
// forms check the switch first and then start DelayPlayOneshot, which waits and reads the volume
// only afterwards. A volume change during the delay therefore still counts, while the switch is
// not looked at again.
float AudioFXManager::Volume() { return volume.Get(); }

void AudioFXManager::SetVolume(float value) {
    volume.Set(value);
    Source().SetVolume(value);
}

bool AudioFXManager::IsOn() { return on.Get(); }

void AudioFXManager::SetIsOn(bool value) { on.Set(value); }

engine::AudioSource& AudioFXManager::Source() {
    if (engine::AudioSource* source = audsrc.Get()) return *source;
    auto& source = GetGameObject().AddComponent<engine::AudioSource>();
    source.SetLoop(false);
    source.SetPlayOnAwake(false);
    source.SetVolume(Volume());
    audsrc = &source;
    return source;
}

float AudioFXManager::PlayOneShot(const std::string& clippath, float delay) {
    if (!IsOn()) return 0.0f;
    AddressablesManager* loader = AddressablesManager::Instance();
    if (loader == nullptr) return 0.0f;
    std::shared_ptr<engine::AudioClip> data = loader->LoadAsset<engine::AudioClip>(clippath);
    if (data == nullptr) return 0.0f;
    engine::SoundClip clip{clippath, std::move(data)};
    // Read before the clip is moved into the routine. A 1.5 s clip with a delay of 0.5 returns
    // 2.0.
    float length = clip.Length();
    StartRoutine(DelayPlayOneshot(std::move(clip), delay));
    return length + delay;
}

void AudioFXManager::PlayOneShot(const engine::SoundClip& clip, float delay) {
    if (IsOn()) StartRoutine(DelayPlayOneshot(clip, delay));
}

// Takes the clip by value because the routine outlives the call that started it, and a reference
// could dangle during the wait.
engine::Routine AudioFXManager::DelayPlayOneshot(engine::SoundClip clip, float delay) {
    co_await engine::WaitForSeconds(delay);
    float level = Volume();
    Source().PlayOneShot(clip, level);
}

}  // namespace plumvale
