// VideoManager: plays a round's video full-screen between rounds, with the music paused.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/media/AudioSource.h"
#include "engine/media/VideoPlayer.h"
#include "gamedata/tables/StageRoundResources.h"

namespace plumvale {

class VideoPanel;

/// Sits on the object with the video player and its audio source. Main thread only.
class VideoManager final : public engine::Component {
public:
    /// The panel that shows the video (set in the scene).
    engine::Ref<VideoPanel> videoPanel;
    /// Real seconds a clip may take to prepare before the video is skipped.
    float prepareTimeoutSeconds = 10.0f;

    /// The routine of one round video: panel open and music paused, the cover's fade (world
    /// time), the picture, the clip at the round's video address prepared and played with its
    /// sound on the audio source, then `callbackVideoEnd`, the music resumed and the panel
    /// closed. A clip that is missing, fails or does not prepare in time skips to those end
    /// steps with an error logged, so the round change always goes on. Start it on a component
    /// that lives through it (the round flow's), or with PlayVideoRoutine on this one.
    engine::Routine PlayVideo(StageDatas::RoundResources roundResources, std::function<void()> callbackVideoEnd);
    /// Starts PlayVideo on this component.
    void PlayVideoRoutine(const StageDatas::RoundResources& roundResources, std::function<void()> callbackVideoEnd);

protected:
    void Start() override;

private:
    engine::Ref<engine::VideoPlayer> videoplayer;
    engine::Ref<engine::AudioSource> audiosource;
};

}  // namespace plumvale
