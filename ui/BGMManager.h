// The music channel: one looping track with fades, and the stored switch and volume.
#pragma once

#include <functional>

#include "core/MonoSingleton.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"
#include "engine/tween/Tween.h"

namespace plumvale {

/// The process-wide music player (`Instance()`, kept across scene loads) with one looping audio
/// source on its own object; the source keeps its clip across scene loads. The switch ("BGM")
/// and the volume ("BGMVolume") are read from the local settings on their first read in a run
/// and written at every change. Fades run on the tween defaults' clock. Main thread only.
class BGMManager : public MonoSingleton<BGMManager> {
public:
    /// Seconds of every fade that `Play`, `Pasue` and `Resume` make.
    float fadeDuration = 0.25f;

    /// Music volume, 0 to 1.
    float Volume();
    /// Remembers the value, sets the source's volume at once and stores it.
    void SetVolume(float value);
    /// Music switch.
    bool IsOn();
    /// Remembers the value; on plays the source's current clip again through `Play`, off stops
    /// the source; then stores it.
    void SetIsOn(bool value);

    /// Makes `clip` the music. While music is on it loops from its start with a fade-in; while
    /// off it is only kept, so that switching music on plays it.
    void Play(const engine::SoundClip& clip);
    /// Tweens the source's volume from 0 to `Volume()` (`inout` true) or from `Volume()` to 0
    /// over `duration` seconds; `callback_complete`, when given, runs at its end. A new fade
    /// replaces a running one, whose callback then never runs.
    void FadeVolume(bool inout, float duration, std::function<void()> callback_complete = {});
    /// Fades out over `fadeDuration`, then pauses the source (the position is kept).
    void Pasue();
    /// While music is on: plays on from where it was paused and fades in over `fadeDuration`.
    void Resume();
    /// Stops the source at once, without a fade.
    void Stop();

    /// The source, made on first use: looping, not playing on creation, volume 0.
    engine::AudioSource& Source();

private:
    engine::Ref<engine::AudioSource> audsrc;
    engine::Tween fade_;
    float volume = 1.0f;
    bool loadvolume = false;
    bool load = false;
    bool on = true;
};

}  // namespace plumvale
