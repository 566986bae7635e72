// LauncherVideoPlayer: the launcher's looping background video.
#pragma once

#include <memory>

#include "engine/assets/VideoClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/VideoRenderTexture.h"

namespace plumvale {

/// When the scene starts, `videolooper` plays `clip` looping, without the automatic hide.
class LauncherVideoPlayer : public engine::Component {
public:
    std::shared_ptr<const engine::VideoClip> clip;
    engine::Ref<VideoRenderTexture> videolooper;

protected:
    void Start() override;
};

}  // namespace plumvale
