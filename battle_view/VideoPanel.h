// VideoPanel: the full-screen panel of a round video: a cover that fades in before and out
// after the video, and the picture in between.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// Closed from the scene's start; open only while a video runs. The cover fades follow the
/// tween defaults (world time between rounds). Main thread only.
class VideoPanel : public engine::Copyable<VideoPanel, CanvasGroupControl> {
public:
    // Set in the scene.
    engine::Ref<engine::Image> FadeImage;
    engine::Ref<engine::RawImage> raw;
    engine::Ref<engine::RawImage> background_raw;
    /// Seconds of each cover fade.
    float FadeDuration = 0.5f;
    /// Kept from the scene; nothing reads it.
    float ShowTextTime = 0.0f;

    /// The panel base's fade-in, without the cover.
    using CanvasGroupControl::Open;
    /// Blocks input, alpha 1, and fades the cover in over FadeDuration. `videoID` is not used.
    void Open(const std::string& videoID);
    /// The cover off, the picture and its backdrop on.
    void SetRawImage();
    /// The picture off, the cover on and fading out; at its end input off and alpha 0.
    void Close() override;
};

}  // namespace plumvale
