// engine::SnapScrollView: a horizontal view of pages (the content's active children) that
// shows one page at a time and settles on a page after a swipe or a request.
#pragma once

#include "engine/core/ClockType.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Works on the content of a ScrollRect (`scroll`, or the one on this object). Each page is one
/// viewport wide: page i is centred in the slot [i x width, (i + 1) x width) of the content, and
/// the content is as wide as all slots. Settling moves the content to a page over
/// `settleSeconds` on `clock` (easing out), driven from this component's Update, then reports
/// the page through onPageSettled; every settle that ends reports, also on the page it started
/// from. A swipe released past `swipeDistance` (viewport units) from where it started goes at
/// least one page that way; a shorter one settles on the nearest page.
class SnapScrollView final : public Copyable<SnapScrollView>, public PointerReceiver {
public:
    static constexpr const char* kComponentName = "SnapScrollView";

    Ref<ScrollRect> scroll;
    float settleSeconds = 0.25f;
    ClockType clock = ClockType::Unscaled;
    float swipeDistance = 50.0f;
    /// Whether going next from the last page goes to the first (and back from the first to the last).
    bool wrap = false;
    /// Called with the page index when a settle ends.
    UiEvent<int> onPageSettled;

    int PageCount() const { return pageCount_; }
    /// The page shown or being settled on.
    int CurrentPage() const { return target_; }
    bool IsSettling() const { return settling_; }

    void GoToNext();
    void GoToPrevious();
    /// Settles on `page` (clamped); `immediate` jumps there without settling or reporting.
    void GoToPage(int page, bool immediate = false);
    /// After the pages changed: counts and lays them out anew and jumps to the first page
    /// (not reported).
    void Reinitialize();

    bool ReceivesPointer(PointerEventType type) const override;
    void OnPointerEvent(PointerEvent& event) override;
    void OnCloned(const CloneMap& map) override;

protected:
    void Start() override;
    void Update() override;

private:
    ScrollRect* Scroll() const;
    float PageWidth() const;
    float Offset() const;
    void SetOffset(float offset);
    void LayOutPages();
    void Settle(int page);

    int pageCount_ = 0;
    int target_ = 0;
    bool settling_ = false;
    bool laidOut_ = false;
    float settleFrom_ = 0.0f;
    float settleElapsed_ = 0.0f;
    float dragStartOffset_ = 0.0f;
    int dragStartPage_ = 0;
};

}  // namespace engine
