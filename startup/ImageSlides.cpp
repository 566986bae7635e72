// The shared part of the image banner and the image notice.
#include "startup/ImageSlides.h"

#include <optional>
#include <string>
#include <utility>

#include "core/PrintLog.h"
#include "engine/core/Application.h"
#include "engine/net/HttpClient.h"
#include "net/LoadTicketCounter.h"
#include "startup/ImageNoticeItem.h"

namespace plumvale {

namespace {

// Returns the overlay ticket when the fetch ends in any way, also when its routine is stopped.
class OverlayTicket {
public:
    // When no ticket is wanted the string stays empty, which the destructor reads as nothing to
    // return.
    explicit OverlayTicket(bool take) {
        if (take) ticket_ = LoadTicketCounter::Instance().IssueTicket();
    }
    ~OverlayTicket() {
        // The instance is tested first so that a fetch ending after the counter has gone does not
        // ask for it.
        if (!ticket_.empty() && LoadTicketCounter::HasInstance()) LoadTicketCounter::Instance().ReturnTicket(ticket_);
    }
    // A copy would return the same ticket a second time.
    OverlayTicket(const OverlayTicket&) = delete;
    OverlayTicket& operator=(const OverlayTicket&) = delete;

private:
    std::string ticket_;
};

}  // namespace

engine::CanvasGroup* ImageSlides::cg() {
    if (cg_.Get() == nullptr) cg_ = GetComponent<engine::CanvasGroup>();
    return cg_.Get();
}

void ImageSlides::SetVisible(bool visible) {
    engine::CanvasGroup* group = cg();
    if (group == nullptr) return;
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->blocksRaycasts = visible;
}

engine::Routine ImageSlides::GetNotice() {
    // Declared before the first exit so that it covers the settings check, the wait and the
    // building of the slides in Set.
    OverlayTicket ticket(HoldsOverlayTicket());
    std::optional<std::string> url =
        LaunchingConfiguration::ConfigurationUrl(LaunchingConfiguration::Settings(), SubKey());
    if (!url) {
        PrintLog::LogWarning("[ImageNotice] The launching service address or app key is not set up");
        co_return;
    }
    engine::HttpRequest request;
    request.method = "GET";
    request.url = *url;
    std::shared_ptr<engine::HttpOperation> operation = engine::HttpClient::Send(std::move(request), nullptr);
    co_await operation;
    // A failed request ends here without Set, so neither OnNothingToShow nor OnShown is called.
    if (operation->Response().Succeeded()) Set(operation->Response().body);
}

void ImageSlides::Set(std::string_view json) {
    // When the reader gives no value, noticedatas keeps what it held, and the test for emptiness
    // below works on that.
    if (std::optional<std::vector<ImageNoticeEntry>> read = LaunchingConfiguration::ReadEntries(json)) {
        const std::string_view language = engine::SystemLanguageName(engine::Application::GetSystemLanguage());
        noticedatas.clear();
        for (ImageNoticeEntry& entry : *read) {
            // A slide needs one record to show.
            if (LaunchingConfiguration::PickRecord(entry, language) != nullptr) noticedatas.push_back(std::move(entry));
        }
    }
    // Tested after the filtering, so a reply whose entries all lack a fitting record counts as
    // nothing to show. With three entries and one left out, two slides and two dots follow.
    if (noticedatas.empty()) {
        OnNothingToShow();
        return;
    }
    engine::GameObject* content = tf_content.Get();
    engine::GameObject* prefab = prefab_noticeitem.Get();
    if (content != nullptr && prefab != nullptr) {
        for (const ImageNoticeEntry& entry : noticedatas) {
            engine::GameObject& slide = engine::Instantiate(*prefab, content);
            // Activated explicitly, so the template itself may stay inactive in the scene.
            slide.SetActive(true);
            if (auto* item = slide.GetComponent<ImageNoticeItem>()) item->Set(entry);
        }
    }
    // Has to follow the loop, so that the view starts again with the new slides already under
    // their parent.
    if (engine::SnapScrollView* view = scrollsnap.Get()) view->Reinitialize();
    if (PageSpots* spots = pagespots.Get()) {
        spots->SetSpots(static_cast<int>(noticedatas.size()));
        spots->SelectSpot(0);
    }
    OnShown();
}

void ImageSlides::CancelAutoSlide() {
    // Zero means that no call is pending. Resetting the id keeps a finished or cancelled call from
    // being cancelled again.
    if (autoSlide_ != 0) CancelInvoke(autoSlide_);
    autoSlide_ = 0;
}

void ImageSlides::ReserveAutoSlide() {
    CancelAutoSlide();
    autoSlide_ = Invoke(
        [this] {
            // Cleared before sliding, because the call has already fired. If AutoSlide leads
            // straight to OnChangeSlideIndex, that stores a new id, which clearing afterwards
            // would lose.
            autoSlide_ = 0;
            AutoSlide();
        },
        kAutoSlideSeconds, engine::ClockType::Scaled);
}

void ImageSlides::AutoSlide() {
    // Does not re-arm the timer itself. The next change is scheduled when OnChangeSlideIndex is
    // called, so without that call the sliding stops after one step.
    if (engine::SnapScrollView* view = scrollsnap.Get()) view->GoToNext();
}

void ImageSlides::OnChangeSlideIndex(int index) {
    if (PageSpots* spots = pagespots.Get()) spots->SelectSpot(index);
    // Restarts the full wait: a slide reached 3 s into the old wait still gets its own 4.5 s.
    ReserveAutoSlide();
}

}  // namespace plumvale
