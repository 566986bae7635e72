// ImageSlides: what the image banner and the image notice share: the launching configuration
// fetch, one slide per configured entry, the page dots and the automatic sliding.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SnapScrollView.h"
#include "startup/LaunchingConfiguration.h"
#include "ui/PageSpots.h"

namespace plumvale {

/// The configuration comes from the launching service (`LaunchingConfiguration::Settings()`)
/// with the engine's HTTP client. Fields other than `noticedatas` are set in the scene. Main
/// thread only.
class ImageSlides : public engine::Component {
public:
    /// Seconds before the next slide is asked for.
    static constexpr float kAutoSlideSeconds = 4.5f;

    /// The entries shown, each with a record for the device language or "default".
    std::vector<ImageNoticeEntry> noticedatas;
    engine::Ref<PageSpots> pagespots;
    /// Parent of the slides.
    engine::Ref<engine::GameObject> tf_content;
    /// Object template of a slide; its `ImageNoticeItem`, when it has one, is given the entry.
    engine::Ref<engine::GameObject> prefab_noticeitem;
    engine::Ref<engine::SnapScrollView> scrollsnap;

    /// The canvas group on this object, looked up on first use.
    engine::CanvasGroup* cg();

    /// Builds the slides from a reply body: a reply with "launching" replaces `noticedatas`
    /// (entries without a record for the device language or "default" are left out; a malformed
    /// reply gives none). Without entries `OnNothingToShow`; otherwise one slide per entry, the
    /// snap view re-initialised, one dot per slide with the first lit, then `OnShown`.
    void Set(std::string_view json);

    /// Cancels a pending `AutoSlide` and schedules one in 4.5 s (scaled).
    void ReserveAutoSlide();
    /// Asks the snap view for the next slide.
    void AutoSlide();
    /// The snap view settled on `index`: lights its dot and re-arms the automatic sliding.
    void OnChangeSlideIndex(int index);

protected:
    /// The fetch: sends the GET of `SubKey()`'s address and, when it succeeded, `Set` with the
    /// body. A missing or malformed launching setting sends nothing (a warning).
    engine::Routine GetNotice();
    /// "launching.client.ImageBanner" or "launching.client.ImageNotice".
    virtual std::string_view SubKey() const = 0;
    /// Whether the fetch holds a ticket of the loading overlay while it runs.
    virtual bool HoldsOverlayTicket() const { return false; }
    virtual void OnNothingToShow() = 0;
    virtual void OnShown() {}
    /// Alpha 1 and input blocked, or alpha 0 and input let through.
    void SetVisible(bool visible);
    void CancelAutoSlide();

private:
    engine::Ref<engine::CanvasGroup> cg_;
    engine::InvokeId autoSlide_ = 0;
};

}  // namespace plumvale
