// A video surface: a video player drawing into a render texture shown by a raw image, whose
// sound follows the effects settings.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/VideoClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RenderTexture.h"

namespace plumvale {

/// Sits on the object with the video player; the image is the first raw image among its
/// children. When created it makes a 2640 x 1080 render texture (16-bit depth, ARGB32), shows
/// it in the image, makes it the player's target and stops the player. The texture lives as
/// long as the component; `StopVideo` releases only its contents. A scheduled hide runs on the
/// unscaled clock, as the video plays in real time. Main thread only.
class VideoRenderTexture : public engine::Component {
public:
    static constexpr int kTextureWidth = 2640;
    static constexpr int kTextureHeight = 1080;
    static constexpr float kHideSeconds = 0.25f;

    /// Called once when the video stops (`StopVideo`), then cleared.
    std::function<void()> onStop;

    /// Stops what plays (running `onStop`), then plays `clip`, looping or not, with the sound
    /// settings applied; the image turns opaque white and receives input. With `autohidestop`
    /// the surface hides and stops after the clip's length.
    void PlayVideo(std::shared_ptr<const engine::VideoClip> clip, bool loop, bool autohidestop,
                   const std::string& name = {});
    /// Plays the video at `url` (a local path or address) the same way, without stopping first:
    /// `onStop` is not called. With `autohidestop` it hides and stops after `autohidestoptime`
    /// seconds. Starting any video cancels a hide still to come from an earlier one.
    void PlayVideo(const std::string& url, bool loop, bool autohidestop, float autohidestoptime);
    /// Runs and clears `onStop`, cancels a scheduled hide, stops the player and releases the
    /// texture's contents.
    void StopVideo();
    /// Fades the image out over 0.25 s, then stops the video and stops the image receiving input.
    void HideAndStop();
    /// Every audio track of the player: muted while effects are off, at the effects volume.
    void CheckSoundState();

    engine::VideoPlayer* Player();
    engine::RawImage* Image();
    const std::shared_ptr<engine::RenderTexture>& Texture() const { return texture_; }
    /// A hide is scheduled or fading.
    bool HidePending() const;

protected:
    void Awake() override;

private:
    void CancelHide();
    void ShowSurface();
    void ScheduleHide(float seconds);

    engine::Ref<engine::VideoPlayer> _videoPlayer;
    engine::Ref<engine::RawImage> img_Video;
    std::shared_ptr<engine::RenderTexture> texture_;
    engine::InvokeId hideInvoke_ = 0;
};

}  // namespace plumvale
