// The image banner.
#include "startup/ImageBanner.h"

namespace plumvale {

void ImageBanner::Start() { Open(); }

void ImageBanner::Open() {
    StartRoutine(GetNotice());
    SetVisible(true);
    // The timer starts with the fetch, not with the pictures' arrival; OnChangeSlideIndex re-arms
    // it later.
    ReserveAutoSlide();
}

void ImageBanner::Close() { engine::Destroy(GetGameObject()); }

}  // namespace plumvale
