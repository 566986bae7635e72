// The launcher's background video.
#include "startup/LauncherVideoPlayer.h"

namespace plumvale {

void LauncherVideoPlayer::Start() {
    if (VideoRenderTexture* looper = videolooper.Get()) looper->PlayVideo(clip, true, false);
}

}  // namespace plumvale
