// BattleModeSoundManager: the battle scene's player of sounds by address on the caller's audio
// source, keeping every clip it has loaded.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/media/AudioSource.h"
#include "ui/SoundManager.h"

namespace plumvale {

/// One per battle scene; its clip cache only grows and dies with it. Loads are blocking, so a
/// request completes within the call. Main thread only.
class BattleModeSoundManager : public SoundManager {
public:
    /// The name of the object made for a scene that has no player.
    static constexpr const char* kObjectName = "BattleModeSoundManager";

    /// While effects are on, plays the clip at `path` once on `target` (full volume scale; the
    /// source's own volume applies), loading and caching it on first use. An address without a
    /// clip is cached as none: it plays nothing and is not loaded again. Effects off: nothing,
    /// not even a load.
    void PlayOneShot(const std::string& path, engine::AudioSource& target);
    /// Loads the clip at `path` (blocking), caches it unless the address is cached already, and
    /// hands it (or an empty clip) to `_callback`.
    void LoadClip(const std::string& path, std::function<void(const engine::SoundClip&)> _callback) override;

    bool IsCached(const std::string& path) const { return dic_cached_clips.count(path) != 0; }

    /// The scene's player, or a new one on a new object named kObjectName.
    static BattleModeSoundManager& FindOrCreate();

private:
    std::map<std::string, engine::SoundClip> dic_cached_clips;
};

}  // namespace plumvale
