// A video surface over a render texture, with its sound following the effects settings.
#include "ui/VideoRenderTexture.h"

#include <utility>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "ui/AudioFXManager.h"

namespace plumvale {

// Plays a clip or an address through a video player into a render texture and shows it on a raw
// image. Awake must run first, because playing and stopping use the texture without a null check.
// Both PlayVideo overloads apply the sound settings, recreate the texture, start the player and
// show the image. An automatic hide passes from ScheduleHide to HideAndStop, whose fade ends in
// StopVideo. The id in hideInvoke_ tracks the waiting part of a hide, and a tween on the image
// tracks the fading part.
engine::VideoPlayer* VideoRenderTexture::Player() {
    if (_videoPlayer.Get() == nullptr) _videoPlayer = GetComponent<engine::VideoPlayer>();
    return _videoPlayer.Get();
}

engine::RawImage* VideoRenderTexture::Image() {
    if (img_Video.Get() == nullptr) img_Video = GetComponentInChildren<engine::RawImage>(true);
    return img_Video.Get();
}

void VideoRenderTexture::Awake() {
    texture_ = std::make_shared<engine::RenderTexture>(Name() + " (Video)", kTextureWidth, kTextureHeight, 16,
                                                       engine::RenderTextureFormat::ARGB32);
    texture_->Create();
    if (engine::RawImage* image = Image()) image->texture = texture_;
    if (engine::VideoPlayer* player = Player()) {
        player->SetTargetTexture(texture_->name);
        player->Stop();
    }
}

void VideoRenderTexture::PlayVideo(std::shared_ptr<const engine::VideoClip> clip, bool loop, bool autohidestop,
                                   const std::string& name) {
    // StopVideo cancels a waiting hide but leaves a running fade alone; CancelHide then kills that
    // fade, which would otherwise stop the new clip when it completed.
    StopVideo();
    CancelHide();
    engine::VideoPlayer* player = Player();
    if (player == nullptr) return;
    // Read before the clip is moved into the player below; a null clip gives 0.
    float length = clip ? clip->length : 0.0f;
    player->SetClip(std::move(clip), name);
    player->SetLoop(loop);
    CheckSoundState();
    texture_->Create();
    player->Play();
    ShowSurface();
    if (autohidestop) ScheduleHide(length);
}

void VideoRenderTexture::PlayVideo(const std::string& url, bool loop, bool autohidestop, float autohidestoptime) {
    // An earlier video's hide would otherwise stop this one part way.
    CancelHide();
    engine::VideoPlayer* player = Player();
    if (player == nullptr) return;
    player->SetUrl(url);
    player->SetLoop(loop);
    CheckSoundState();
    // An earlier StopVideo may have released the texture's contents, so they are created again
    // before the player draws.
    texture_->Create();
    player->Play();
    ShowSurface();
    if (autohidestop) ScheduleHide(autohidestoptime);
}

void VideoRenderTexture::CheckSoundState() {
    engine::VideoPlayer* player = Player();
    AudioFXManager* effects = AudioFXManager::Instance();
    if (player == nullptr || effects == nullptr) return;
    for (int track = 0; track < player->AudioTrackCount(); ++track) {
        player->SetDirectAudioMute(track, !effects->IsOn());
        player->SetDirectAudioVolume(track, effects->Volume());
    }
}

void VideoRenderTexture::StopVideo() {
    if (onStop) {
        // Cleared before the call, so a callback that sets a new one keeps it.
        std::function<void()> stopped = std::move(onStop);
        onStop = nullptr;
        stopped();
    }
    if (hideInvoke_ != 0) {
        CancelInvoke(hideInvoke_);
        hideInvoke_ = 0;
    }
    if (engine::VideoPlayer* player = Player()) player->Stop();
    texture_->Release();
}

void VideoRenderTexture::HideAndStop() {
    hideInvoke_ = 0;
    engine::RawImage* image = Image();
    if (image == nullptr) {
        StopVideo();
        return;
    }
    engine::Tweens::Kill(*image);
    engine::Ref<engine::RawImage> target = image;
    engine::Ref<VideoRenderTexture> self = this;
    // The completion runs after the fade, when the component or image may be gone, so both are
    // held as Ref and tested separately.
    engine::UiTweens::Fade(*image, 0.0f, kHideSeconds).OnCompleted([self, target] {
        if (VideoRenderTexture* surface = self.Get()) surface->StopVideo();
        if (engine::RawImage* shown = target.Get()) shown->raycastTarget = false;
    });
}

bool VideoRenderTexture::HidePending() const {
    if (hideInvoke_ != 0 && IsInvoking(hideInvoke_)) return true;
    // Reads the cached reference because Image() may assign it and so cannot be called from a
    // const method.
    const engine::RawImage* image = img_Video.Get();
    return image != nullptr && engine::Tweens::IsTweening(*image);
}

void VideoRenderTexture::CancelHide() {
    if (hideInvoke_ != 0) {
        CancelInvoke(hideInvoke_);
        hideInvoke_ = 0;
    }
    // A killed fade can leave the image partly transparent; ShowSurface makes it opaque again.
    if (engine::RawImage* image = Image()) engine::Tweens::Kill(*image);
}

void VideoRenderTexture::ShowSurface() {
    engine::RawImage* image = Image();
    if (image == nullptr) return;
    image->SetColor(engine::Color::White());
    image->raycastTarget = true;
}

void VideoRenderTexture::ScheduleHide(float seconds) {
    // Callers cancel any earlier hide first, since this overwrites its id. With 12 seconds, the
    // fade starts at 12 and the video stops at about 12.25.
    hideInvoke_ = Invoke([this] { HideAndStop(); }, seconds, engine::ClockType::Unscaled);
}

}  // namespace plumvale
