// engine::VideoPlayer: a headless video player: its source, preparation, playback time, audio
// tracks and render target. It decodes and draws nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/VideoClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

enum class VideoAudioOutput { None, Direct, AudioSource };

/// Playback runs in real time (unscaled delta x PlaybackSpeed). Preparation completes on a
/// frame after Prepare, never within the call; a source that cannot be read ends it with an
/// error instead (reported to OnError, logged, and kept in LastError) and the player never plays.
///
/// A local file source holds the video's description in the engine's video file form (see
/// VideoClip.h); "file://" addresses are local files; other URLs cannot be read here.
class VideoPlayer final : public Component {
public:
    using Handler = std::function<void(VideoPlayer&)>;
    using ErrorHandler = std::function<void(VideoPlayer&, const std::string&)>;

    // ---- Source --------------------------------------------------------------------------
    /// Plays a loaded clip named `name`; drops preparation.
    void SetClip(std::shared_ptr<const VideoClip> clip, std::string name = {});
    /// Plays the video at `url` (a local path or "file://" address); drops preparation.
    void SetUrl(std::string url);
    const std::string& Url() const { return url_; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float PlaybackSpeed() const { return speed_; }
    /// Negative or non-finite values are ignored.
    void SetPlaybackSpeed(float speed);

    // ---- Preparation ---------------------------------------------------------------------
    /// Starts preparing; IsPrepared turns true on a later frame once PrepareDuration seconds
    /// of real time have passed. Nothing while prepared or preparing.
    void Prepare();
    bool IsPrepared() const { return prepared_; }
    bool IsPreparing() const { return preparing_; }
    /// How long preparation takes (real seconds; 0: the next frame).
    void SetPrepareDuration(float seconds) { prepareDuration_ = seconds < 0.0f ? 0.0f : seconds; }
    /// Preparation taking longer than this fails with an error (real seconds, 10 at start).
    void SetPrepareTimeout(float seconds) { prepareTimeout_ = seconds < 0.0f ? 0.0f : seconds; }
    /// The last error, or empty.
    const std::string& LastError() const { return error_; }

    // ---- Playback ------------------------------------------------------------------------
    /// Plays from the current time; when not prepared it prepares first and plays once ready.
    void Play();
    void Pause();
    /// Stops, goes back to time 0 and drops preparation.
    void Stop();
    bool IsPlaying() const { return playing_; }
    /// Seconds into the video.
    double Time() const { return time_; }
    /// Clamped to [0, Length()].
    void SetTime(double seconds);
    /// Seconds; 0 until a source is known (a URL's length is known once prepared).
    double Length() const { return clip_ ? clip_->length : 0.0; }
    /// The frame being shown (time x frame rate, rounded down).
    std::int64_t Frame() const;

    /// Runs at the end of each pass (every loop end when looping; once before stopping when not).
    void OnLoopPointReached(Handler handler) { onEnd_ = std::move(handler); }
    void OnPrepareCompleted(Handler handler) { onPrepared_ = std::move(handler); }
    void OnError(ErrorHandler handler) { onError_ = std::move(handler); }

    // ---- Audio and picture ---------------------------------------------------------------
    VideoAudioOutput AudioOutput() const { return audioOutput_; }
    void SetAudioOutput(VideoAudioOutput output) { audioOutput_ = output; }
    /// Audio tracks of the source (1 at start; 0 to 64). Settings of a track out of range are
    /// ignored and read as a disabled track.
    int AudioTrackCount() const { return static_cast<int>(tracks_.size()); }
    void SetAudioTrackCount(int count);
    void EnableAudioTrack(int track, bool enabled);
    bool IsAudioTrackEnabled(int track) const;
    void SetDirectAudioMute(int track, bool mute);
    bool DirectAudioMute(int track) const;
    /// Clamped to [0, 1].
    void SetDirectAudioVolume(int track, float volume);
    float DirectAudioVolume(int track) const;
    /// Routes `track` to `source` (with output AudioSource): it is heard at the source's volume.
    void SetTargetAudioSource(int track, AudioSource* source);
    AudioSource* TargetAudioSource(int track) const;
    /// The level `track` is heard at now: 0 unless playing and enabled; by output, the track's
    /// volume (0 when muted) or its target source's volume (0 when muted, gone or inactive).
    float AudibleLevel(int track) const;

    /// The texture the picture is drawn into (a name; empty: none).
    const std::string& TargetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::string texture) { targetTexture_ = std::move(texture); }

    std::unique_ptr<Component> Clone() const override;

protected:
    void Update() override;

private:
    struct Track {
        bool enabled = true;
        bool mute = false;
        float volume = 1.0f;
        Ref<AudioSource> target;
    };
    const Track* TrackAt(int track) const;
    Track* TrackAt(int track);
    void ResetPreparation();
    void Fail(std::string message);
    bool LoadSource();

    std::shared_ptr<const VideoClip> clip_;
    std::string name_;
    std::string url_;
    bool fromUrl_ = false;
    bool loop_ = false;
    float speed_ = 1.0f;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playWhenPrepared_ = false;
    float prepareElapsed_ = 0.0f;
    float prepareDuration_ = 0.0f;
    float prepareTimeout_ = 10.0f;
    std::uint64_t prepareFrame_ = 0;
    std::string error_;
    bool playing_ = false;
    double time_ = 0.0;
    Handler onEnd_;
    Handler onPrepared_;
    ErrorHandler onError_;
    VideoAudioOutput audioOutput_ = VideoAudioOutput::Direct;
    std::vector<Track> tracks_ = std::vector<Track>(1);
    std::string targetTexture_;
};

}  // namespace engine
