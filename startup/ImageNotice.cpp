// The image notice.
#include "startup/ImageNotice.h"

#include "core/LocalSaveDataManager.h"
#include "engine/core/ResetHooks.h"

namespace plumvale {

namespace {

// Returns a reference so that Open can set the flag through the call. The lambda runs on the first
// call only, which registers the reset hook once, and the flag is static because that hook refers
// to it long after the lambda has returned.
bool& OpenedThisRun() {
    static bool& opened = []() -> bool& {
        static bool created = false;
        engine::ResetHooks::Register("game_startup.ImageNotice", [] { created = false; });
        return created;
    }();
    return opened;
}

}  // namespace

bool ImageNotice::first() { return OpenedThisRun(); }

void ImageNotice::Open() {
    if (OpenedThisRun() || LocalSaveDataManager::Instance().Get_ImageNoticeHide()) return;
    StartRoutine(GetNotice());
    // Set without waiting for the fetch, so a second Open during the download does nothing.
    OpenedThisRun() = true;
}

void ImageNotice::ForceOpen() { StartRoutine(GetNotice()); }

void ImageNotice::OnShown() {
    SetVisible(true);
    // Close stores the hide time when the toggle is on, so each showing must start with it off.
    if (engine::Toggle* toggle = toggle_hide.Get()) toggle->SetIsOn(false);
    ReserveAutoSlide();
}

void ImageNotice::Close() {
    if (engine::GameObject* content = tf_content.Get()) {
        for (engine::GameObject* slide : content->Children()) engine::Destroy(*slide);
    }
    if (PageSpots* spots = pagespots.Get()) spots->Clear();
    noticedatas.clear();
    // A timer left pending would still move the snap view after the notice is hidden.
    CancelAutoSlide();
    if (engine::Toggle* toggle = toggle_hide.Get(); toggle != nullptr && toggle->IsOn()) {
        LocalSaveDataManager::Instance().Set_ImageNoticeHide();
    }
    SetVisible(false);
}

}  // namespace plumvale
