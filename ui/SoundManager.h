// The base of a scene's own effect player: one audio source that dies with its scene.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"

namespace plumvale {

/// Plays loaded clips on its own source, following the effects switch of `AudioFXManager`.
/// Derived players load their clips through `LoadClip`. Main thread only.
class SoundManager : public engine::Component {
public:
    /// Loads the clip at `path` and hands it to `_callback`; the base loads nothing and never
    /// calls it.
    virtual void LoadClip(const std::string& path, std::function<void(const engine::SoundClip&)> _callback);
    /// Plays `sfx` once at the source's own volume while effects are on.
    void PlayOneShotSfx(const engine::SoundClip& sfx);

    /// The source, added to this object with the engine's defaults on first use.
    engine::AudioSource& AudioSource();

private:
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace plumvale
