// The sound-effects channel: one-shot clips by address or loaded, optionally delayed, with the
// stored switch and volume.
#pragma once

#include <string>

#include "core/MonoSingleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/media/AudioSource.h"

namespace plumvale {

/// The process-wide effects player (`Instance()`, kept across scene loads) with one audio source
/// on its own object. The switch ("AudioFX") and the volume ("AudioFXVolume") are read from the
/// local settings on their first read in a run and written at every change. Effects play on the
/// source with a volume scale of `Volume()` over a source volume of `Volume()`, so they are heard
/// at Volume squared. Main thread only.
class AudioFXManager : public MonoSingleton<AudioFXManager> {
public:
    /// Effects volume, 0 to 1.
    float Volume();
    /// Remembers the value, sets the source's volume and stores it.
    void SetVolume(float value);
    /// Effects switch. Switching off does not stop effects that already play.
    bool IsOn();
    void SetIsOn(bool value);

    /// Plays the clip at address `clippath` once after `delay` seconds of scaled game time.
    /// Returns the clip's length plus `delay` (seconds), for callers that wait for the sound; 0
    /// and nothing loaded while effects are off, 0 when the address has no clip (the asset
    /// loader logs it).
    float PlayOneShot(const std::string& clippath, float delay);
    /// Plays a loaded clip once after `delay` scaled seconds, when effects are on.
    void PlayOneShot(const engine::SoundClip& clip, float delay);

    /// The source, made on first use: not looping, not playing on creation, volume `Volume()`.
    engine::AudioSource& Source();

private:
    engine::Routine DelayPlayOneshot(engine::SoundClip clip, float delay);

    engine::Ref<engine::AudioSource> audsrc;
    bool load = false;
    bool on = true;
    float volume = 1.0f;
    bool loadvolume = false;
};

}  // namespace plumvale
