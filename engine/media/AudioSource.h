// engine::AudioSource: a headless sound source: what it plays, from where, how loud and how
// fast. It sounds nothing; Audio::Audible tells a test what would be heard now.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

/// A loaded clip with the address it was loaded from (its name in what is audible).
struct SoundClip {
    std::string name;
    std::shared_ptr<const AudioClip> data;

    /// Seconds at pitch 1; 0 without data.
    float Length() const { return data ? data->length : 0.0f; }
    explicit operator bool() const { return data != nullptr; }
};

/// Sound plays in real time: each frame the source advances by the unscaled delta x pitch, so
/// the world time scale neither stops nor slows it. A source on an inactive object or a
/// disabled source does not advance and is not heard.
class AudioSource final : public Component {
public:
    struct OneShot {
        SoundClip clip;
        float volumeScale = 1.0f;
        double startTime = 0.0;  ///< Time::UnscaledTime() when it was played
        float position = 0.0f;   ///< seconds of the clip played so far
    };

    const SoundClip& Clip() const { return clip_; }
    /// Sets the main clip; a playing main clip stops.
    void SetClip(SoundClip clip);

    float Volume() const { return volume_; }
    /// Clamped to [0, 1].
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    /// Negative or non-finite values are ignored.
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    /// Plays the main clip from its start (nothing without a clip).
    void Play();
    /// Holds the main clip where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    /// Stops the main clip and every one-shot; the position goes back to 0.
    void Stop();
    /// True while the main clip plays (not while paused or stopped).
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }
    /// Seconds into the main clip.
    float Time() const { return time_; }
    /// Clamped to [0, clip length].
    void SetTime(float seconds);

    /// Plays `clip` once over whatever else plays, heard at Volume() x volumeScale. Recorded in
    /// OneShotsPlayed with its start time. Nothing for an empty clip.
    void PlayOneShot(const SoundClip& clip, float volumeScale = 1.0f);
    /// The one-shots still sounding.
    const std::vector<OneShot>& ActiveOneShots() const { return oneShots_; }
    /// Every one-shot played on this source, in order (position not kept).
    const std::vector<OneShot>& OneShotsPlayed() const { return played_; }

    /// Tweens the volume to `end` over `seconds` with the tween defaults (their clock included);
    /// the tween dies with the source.
    Tween FadeVolume(float end, float seconds);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioSource>(*this); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    SoundClip clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    std::vector<OneShot> oneShots_;
    std::vector<OneShot> played_;
};

/// One sound that would be heard now.
struct AudibleSound {
    std::string clip;
    float level = 0.0f;  ///< listener volume x source volume (x the one-shot's volume scale)
    bool oneShot = false;
};

/// The running engine's sound as a whole.
class Audio {
public:
    /// What every live, active, unmuted source sounds at this moment, loudest first; sounds of
    /// level 0 are left out.
    static std::vector<AudibleSound> Audible();
    /// The level of `clip` summed over everything sounding it now (0 when silent).
    static float LevelOf(const std::string& clip);
    /// The listener's master volume in [0, 1], 1 at start.
    static float ListenerVolume();
    static void SetListenerVolume(float volume);
};

}  // namespace engine
