// engine::VideoPlayer: preparation, real-time playback and the audio tracks.
#include "engine/media/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/media/AudioSource.h"

namespace engine {
namespace {

// Models video playback without decoding pictures: a source, a timed preparation, a running
// position and per-track audio settings. Play starts at once when prepared; otherwise it begins
// preparation and leaves a request that Update honours after loading the source. Update then moves
// the position in unscaled time and reports the end. Stop, a new source and a failure all discard
// the preparation, so the next Play goes through it again.
constexpr int kMaxAudioTracks = 64;
constexpr std::string_view kFileScheme = "file://";

}  // namespace

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> clip, std::string name) {
    // Clears the prepared flag along with the position, so the new source cannot play on the old
    // one's preparation.
    Stop();
    clip_ = std::move(clip);
    name_ = std::move(name);
    url_.clear();
    fromUrl_ = false;
}

void VideoPlayer::SetUrl(std::string url) {
    Stop();
    // Stays empty until LoadSource reads the file during preparation.
    clip_.reset();
    url_ = std::move(url);
    name_ = url_;
    fromUrl_ = true;
}

void VideoPlayer::SetPlaybackSpeed(float speed) {
    if (std::isfinite(speed) && speed >= 0.0f) speed_ = speed;
}

void VideoPlayer::ResetPreparation() {
    preparing_ = false;
    prepared_ = false;
    playWhenPrepared_ = false;
    prepareElapsed_ = 0.0f;
}

void VideoPlayer::Fail(std::string message) {
    // State is settled before the handler is called, so the handler can call Play or Prepare to
    // try again.
    ResetPreparation();
    playing_ = false;
    error_ = std::move(message);
    Log::Error(error_);
    if (onError_) onError_(*this, error_);
}

void VideoPlayer::Prepare() {
    // A repeated call neither restarts the elapsed time nor clears the last error.
    if (prepared_ || preparing_) return;
    error_.clear();
    preparing_ = true;
    prepareElapsed_ = 0.0f;
    // Update counts only frames after this one, so the delta of the requesting frame is not
    // charged to the preparation.
    prepareFrame_ = engine::Time::FrameCount();
}

// Reads the source named by the URL; false (with the error reported) when it cannot be read.
bool VideoPlayer::LoadSource() {
    if (!fromUrl_) {
        if (clip_) return true;
        Fail("VideoPlayer: no clip or URL to prepare on \"" + GetGameObject().Name() + "\"");
        return false;
    }
    std::string path = url_;
    if (path.starts_with(kFileScheme)) {
        path.erase(0, kFileScheme.size());
    } else if (path.find("://") != std::string::npos) {
        Fail("VideoPlayer: cannot open \"" + url_ + "\": only local files can be played");
        return false;
    }
    std::error_code ignored;
    // The error_code overload makes a failed file query return false instead of throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) {
        Fail("VideoPlayer: video file not found: \"" + url_ + "\"");
        return false;
    }
    // Malformed JSON throws, and the catch turns that into a reported failure.
    try {
        std::ifstream in(path, std::ios::binary);
        clip_ = std::make_shared<const VideoClip>(VideoClip::FromJson(nlohmann::json::parse(in)));
    } catch (const std::exception& e) {
        Fail("VideoPlayer: \"" + url_ + "\" is not a readable video: " + e.what());
        return false;
    }
    return true;
}

void VideoPlayer::Play() {
    if (prepared_) {
        playing_ = true;
        return;
    }
    Prepare();
    // Also reached while a preparation is already running: Prepare then does nothing and this
    // request alone makes playback follow.
    playWhenPrepared_ = true;
}

void VideoPlayer::Pause() {
    playing_ = false;
    // Withdraws a pending Play as well; the preparation itself carries on.
    playWhenPrepared_ = false;
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0.0;
    ResetPreparation();
}

void VideoPlayer::SetTime(double seconds) {
    if (std::isfinite(seconds)) time_ = std::clamp(seconds, 0.0, Length());
}

std::int64_t VideoPlayer::Frame() const {
    if (!clip_) return 0;
    // Rounds down to the frame being shown: 0.99 s at 25 frames a second is 24.75, so frame 24.
    return static_cast<std::int64_t>(std::floor(time_ * clip_->frameRate));
}

void VideoPlayer::Update() {
    const float delta = engine::Time::UnscaledDeltaTime();
    if (preparing_ && engine::Time::FrameCount() > prepareFrame_) {
        prepareElapsed_ += delta;
        // Tested before the duration, so one long frame that passes both limits counts as a
        // timeout and loads nothing.
        if (prepareElapsed_ > prepareTimeout_) {
            Fail("VideoPlayer: preparing \"" + (name_.empty() ? GetGameObject().Name() : name_) + "\" timed out");
        } else if (prepareElapsed_ >= prepareDuration_ && LoadSource()) {
            preparing_ = false;
            prepared_ = true;
            if (onPrepared_) onPrepared_(*this);
            // Both flags are read after the handler, which may have called Pause or Stop; either
            // one cancels the automatic start.
            if (playWhenPrepared_ && prepared_) {
                playWhenPrepared_ = false;
                playing_ = true;
            }
            return;  // the first picture shows on the frame after preparation
        }
    }
    if (!playing_ || !clip_) return;
    time_ += static_cast<double>(delta) * speed_;
    const double length = clip_->length;
    if (time_ < length) return;
    // A zero length takes the other branch, as fmod by 0 gives NaN.
    if (loop_ && length > 0.0) {
        // Keeps the overshoot: 10.5 in a 10 s clip continues at 0.5. Several lengths crossed in
        // one frame still report a single end.
        time_ = std::fmod(time_, length);
    } else {
        time_ = length;
        playing_ = false;
    }
    if (onEnd_) onEnd_(*this);
}

void VideoPlayer::SetAudioTrackCount(int count) {
    // Clamped before the cast, since a negative count would turn into a huge size. Shrinking
    // discards the settings of the removed tracks; growing adds default ones.
    tracks_.resize(static_cast<std::size_t>(std::clamp(count, 0, kMaxAudioTracks)));
}

const VideoPlayer::Track* VideoPlayer::TrackAt(int track) const {
    if (track < 0 || track >= AudioTrackCount()) return nullptr;
    return &tracks_[static_cast<std::size_t>(track)];
}

VideoPlayer::Track* VideoPlayer::TrackAt(int track) {
    // Shares the range check of the const overload; casting const away is valid because this
    // object is not const here.
    return const_cast<Track*>(static_cast<const VideoPlayer&>(*this).TrackAt(track));
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
    if (Track* t = TrackAt(track)) t->enabled = enabled;
}

bool VideoPlayer::IsAudioTrackEnabled(int track) const {
    const Track* t = TrackAt(track);
    return t != nullptr && t->enabled;
}

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
    if (Track* t = TrackAt(track)) t->mute = mute;
}

bool VideoPlayer::DirectAudioMute(int track) const {
    const Track* t = TrackAt(track);
    return t != nullptr && t->mute;
}

void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
    // NaN has to be rejected first, because clamp would let it through.
    if (Track* t = TrackAt(track); t != nullptr && std::isfinite(volume)) t->volume = std::clamp(volume, 0.0f, 1.0f);
}

float VideoPlayer::DirectAudioVolume(int track) const {
    const Track* t = TrackAt(track);
    return t != nullptr ? t->volume : 0.0f;
}

void VideoPlayer::SetTargetAudioSource(int track, AudioSource* source) {
    if (Track* t = TrackAt(track)) t->target = source;
}

AudioSource* VideoPlayer::TargetAudioSource(int track) const {
    const Track* t = TrackAt(track);
    return t != nullptr ? t->target.Get() : nullptr;
}

// Silent unless the track is enabled and the player is playing and active; the output mode then
// decides whose volume counts.
float VideoPlayer::AudibleLevel(int track) const {
    const Track* t = TrackAt(track);
    if (t == nullptr || !t->enabled || !playing_ || !IsActiveAndEnabled()) return 0.0f;
    switch (audioOutput_) {
        case VideoAudioOutput::None:
            return 0.0f;
        case VideoAudioOutput::Direct:
            return t->mute ? 0.0f : t->volume * Audio::ListenerVolume();
        case VideoAudioOutput::AudioSource: {
            const AudioSource* source = t->target.Get();
            if (source == nullptr || source->Mute() || !source->IsActiveAndEnabled()) return 0.0f;
            // On this route the source's own mute and volume apply, and the track's direct ones
            // are ignored.
            return source->Volume() * Audio::ListenerVolume();
        }
    }
    return 0.0f;
}

std::unique_ptr<Component> VideoPlayer::Clone() const {
    auto copy = std::make_unique<VideoPlayer>(*this);
    // The copy takes over position and preparation state, so it is put back to time 0, unprepared.
    // Stop leaves the error text, hence the separate clear.
    copy->Stop();
    copy->error_.clear();
    return copy;
}

}  // namespace engine
