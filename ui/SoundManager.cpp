// The base of a scene's own effect player.
#include "ui/SoundManager.h"

#include "engine/core/GameObject.h"
#include "ui/AudioFXManager.h"

namespace plumvale {

// Plays clips on a source that is created when first needed, and leaves loading to derived classes
// through an empty default.
void SoundManager::LoadClip(const std::string&, std::function<void(const engine::SoundClip&)>) {}

void SoundManager::PlayOneShotSfx(const engine::SoundClip& sfx) {
    AudioFXManager* effects = AudioFXManager::Instance();
    // A missing effects manager counts as effects switched off.
    if (effects == nullptr || !effects->IsOn()) return;
    AudioSource().PlayOneShot(sfx);
}

engine::AudioSource& SoundManager::AudioSource() {
    // If the source has been destroyed, a new one is added.
    if (engine::AudioSource* source = audioSource.Get()) return *source;
    auto& source = GetGameObject().AddComponent<engine::AudioSource>();
    audioSource = &source;
    return source;
}

}  // namespace plumvale
