// Battle sound: the scene's sound player by address, the objects' sources and the round music.
#include <utility>

#include "assets/AddressablesManager.h"
#include "battle_view/BattleModeAudioSource.h"
#include "battle_view/BattleModeSoundManager.h"
#include "battle_view/InGameBGM.h"
#include "engine/assets/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "ui/AudioFXManager.h"
#include "ui/BGMManager.h"

namespace plumvale {
namespace {

// Loads sounds by address and plays them on the caller's source or as round music. An object's
// BattleModeAudioSource supplies its own source and passes the request to the scene's shared
// player, which answers from its cache or loads the clip first. The round music uses the same
// loading function but goes straight to BGMManager, without that cache.
engine::SoundClip LoadSoundClip(const std::string& path) {
    AddressablesManager* loader = AddressablesManager::Instance();
    // Without a loader the result still carries its path but no audio, so callers test the clip
    // before playing it.
    if (loader == nullptr) return engine::SoundClip{path, nullptr};
    return engine::SoundClip{path, loader->LoadAsset<engine::AudioClip>(path)};
}

}  // namespace

void BattleModeSoundManager::PlayOneShot(const std::string& path, engine::AudioSource& target) {
    if (!AudioFXManager::Instance()->IsOn()) return;
    if (auto cached = dic_cached_clips.find(path); cached != dic_cached_clips.end()) {
        // An entry without audio also ends the request here, which keeps a missing address from
        // being loaded on each call.
        if (cached->second) target.PlayOneShot(cached->second, 1.0f);
        return;
    }
    // The callback keeps a Ref rather than the reference, so it can tell whether the source still
    // exists.
    engine::Ref<engine::AudioSource> kept(target);
    LoadClip(path, [this, path, kept](const engine::SoundClip&) {
        // Calls PlayOneShot a second time, which now finds the entry LoadClip has just stored and
        // plays it. The IsCached test keeps the two methods from calling each other without end.
        if (engine::AudioSource* source = kept.Get(); source != nullptr && IsCached(path)) PlayOneShot(path, *source);
    });
}

void BattleModeSoundManager::LoadClip(const std::string& path,
                                      std::function<void(const engine::SoundClip&)> _callback) {
    engine::SoundClip clip = LoadSoundClip(path);
    // emplace leaves an existing entry as it is, so the first clip stored for an address stays,
    // while the callback gets the one loaded now.
    dic_cached_clips.emplace(path, clip);
    if (_callback) _callback(clip);
}

BattleModeSoundManager& BattleModeSoundManager::FindOrCreate() {
    if (auto* found = engine::Engine::Current().FindObjectOfType<BattleModeSoundManager>()) return *found;
    return engine::GameObject::Create(kObjectName).AddComponent<BattleModeSoundManager>();
}

void BattleModeAudioSource::Awake() { audioSource().SetPlayOnAwake(false); }

engine::AudioSource& BattleModeAudioSource::audioSource() {
    if (engine::AudioSource* source = audiosource.Get()) return *source;
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    // Reached only when the object has no source yet; the result is kept, so later calls skip the
    // search.
    if (source == nullptr) source = &GetGameObject().AddComponent<engine::AudioSource>();
    audiosource = source;
    return *source;
}

BattleModeSoundManager& BattleModeAudioSource::battleModeSoundManager() {
    if (BattleModeSoundManager* kept = bam.Get()) return *kept;
    BattleModeSoundManager& found = BattleModeSoundManager::FindOrCreate();
    bam = found;
    return found;
}

void BattleModeAudioSource::PlayOneShot(const std::string& audioPath) {
    battleModeSoundManager().PlayOneShot(audioPath, audioSource());
}

void InGameBGM::ChangeBGMClip(const std::string& key) {
    engine::SoundClip clip = LoadSoundClip(key);
    // If the address has no clip, Play is not called and the current music is left alone.
    if (clip) BGMManager::Instance()->Play(clip);
}

}  // namespace plumvale
