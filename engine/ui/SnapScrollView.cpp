// SnapScrollView: page layout, settling per frame on its clock, and swipes.
#include "engine/ui/SnapScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

// Maps page numbers to a horizontal offset of a ScrollRect's content: page i is shown at offset i
// x viewport width. A page request or the end of a drag picks a page and passes it to Settle,
// which records the starting offset; Update then eases from there to the page and reports it.
// target_ names the page from the moment it is chosen, so a second GoToNext during a settle moves
// on from the page being settled on. Pages must be laid out before they can be chosen, which
// laidOut_ tracks.
ScrollRect* SnapScrollView::Scroll() const {
    if (ScrollRect* s = scroll.Get()) return s;
    return GetGameObject().GetComponent<ScrollRect>();
}

float SnapScrollView::PageWidth() const {
    ScrollRect* s = Scroll();
    return s != nullptr ? s->ViewportSize().x : 0.0f;
}

// Grows as the content moves left: a viewport edge at 0 and a content edge at -600 give 600.
// Without a scroll view or content it is 0.
float SnapScrollView::Offset() const {
    ScrollRect* s = Scroll();
    if (s == nullptr || s->content.Get() == nullptr) return 0.0f;
    return s->Viewport().GetRect().XMin() - s->ContentBounds().XMin();
}

void SnapScrollView::SetOffset(float offset) {
    // A larger offset needs a move to the left: going from 100 to 300 shifts the content by -200.
    if (ScrollRect* s = Scroll()) s->ShiftContent({Offset() - offset, 0.0f});
}

void SnapScrollView::LayOutPages() {
    // Set before the content check, so a view without content counts as laid out with no pages,
    // and page requests return early until Reinitialize finds content.
    laidOut_ = true;
    ScrollRect* s = Scroll();
    RectTransform* content = s != nullptr ? s->content.Get() : nullptr;
    if (content == nullptr) {
        pageCount_ = 0;
        return;
    }
    std::vector<RectTransform*> pages;
    GameObject& holder = content->GetGameObject();
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        GameObject& child = holder.GetChild(i);
        if (child.ActiveSelf()) pages.push_back(&RectTransform::Of(child));
    }
    pageCount_ = static_cast<int>(pages.size());
    float width = PageWidth();
    // Widened before its rectangle is read, because a new width can move the left edge that the
    // slots are measured from.
    content->SetWidth(static_cast<float>(pageCount_) * width);
    Rect area = content->GetRect();
    for (int i = 0; i < pageCount_; ++i) {
        RectTransform& page = *pages[static_cast<std::size_t>(i)];
        float pageWidth = page.Size().x * std::fabs(page.GetTransform().LocalScale().x);
        // With 400 wide slots, page 1 at a scaled width of 300 starts 400 + 50 = 450 from the
        // content's left edge. Its y stays as it was.
        float x = area.XMin() + static_cast<float>(i) * width + (width - pageWidth) * 0.5f;
        page.SetCornerInParent({x, page.CornerInParent().y});
    }
}

void SnapScrollView::Reinitialize() {
    LayOutPages();
    settling_ = false;
    target_ = 0;
    SetOffset(0.0f);
}

void SnapScrollView::Start() {
    // A page request made before Start has already laid out the pages; starting over here would
    // throw that page away.
    if (!laidOut_) Reinitialize();
}

void SnapScrollView::Settle(int page) {
    target_ = page;
    settleFrom_ = Offset();
    settleElapsed_ = 0.0f;
    settling_ = true;
    // Without a duration the settle ends at once, which also spares Update a division by zero.
    if (settleSeconds <= 0.0f) {
        SetOffset(static_cast<float>(target_) * PageWidth());
        // Cleared before the report, so a listener that starts another settle does not have it
        // cancelled on return.
        settling_ = false;
        onPageSettled.Invoke(target_);
    }
}

void SnapScrollView::GoToPage(int page, bool immediate) {
    if (!laidOut_) LayOutPages();
    if (pageCount_ == 0) return;
    page = std::clamp(page, 0, pageCount_ - 1);
    if (immediate) {
        settling_ = false;
        target_ = page;
        SetOffset(static_cast<float>(page) * PageWidth());
        return;
    }
    Settle(page);
}

void SnapScrollView::GoToNext() {
    if (!laidOut_) LayOutPages();
    if (pageCount_ == 0) return;
    int next = target_ + 1;
    if (next >= pageCount_) {
        if (!wrap) return;
        next = 0;
    }
    Settle(next);
}

void SnapScrollView::GoToPrevious() {
    if (!laidOut_) LayOutPages();
    if (pageCount_ == 0) return;
    int previous = target_ - 1;
    if (previous < 0) {
        if (!wrap) return;
        previous = pageCount_ - 1;
    }
    Settle(previous);
}

void SnapScrollView::Update() {
    if (!settling_) return;
    settleElapsed_ += Time::DeltaTime(clock);
    float progress = std::min(1.0f, settleElapsed_ / settleSeconds);
    // Fast at first, slow at the end: half the time covers 1 - 0.5 x 0.5 = 0.75 of the way.
    float eased = 1.0f - (1.0f - progress) * (1.0f - progress);
    // Worked out anew each frame, so a viewport resized during the settle still ends on the page.
    float to = static_cast<float>(target_) * PageWidth();
    SetOffset(settleFrom_ + (to - settleFrom_) * eased);
    if (progress >= 1.0f) {
        settling_ = false;
        onPageSettled.Invoke(target_);
    }
}

bool SnapScrollView::ReceivesPointer(PointerEventType type) const {
    return type == PointerEventType::BeginDrag || type == PointerEventType::EndDrag;
}

void SnapScrollView::OnPointerEvent(PointerEvent& event) {
    if (event.type == PointerEventType::BeginDrag) {
        // Stops Update from pulling against the finger. The interrupted settle is not reported,
        // and its page becomes the one the swipe counts from.
        settling_ = false;
        dragStartOffset_ = Offset();
        dragStartPage_ = target_;
        return;
    }
    if (event.type != PointerEventType::EndDrag || pageCount_ == 0) return;
    float width = PageWidth();
    float offset = Offset();
    int nearest = width > 0.0f ? static_cast<int>(std::lround(offset / width)) : 0;
    nearest = std::clamp(nearest, 0, pageCount_ - 1);
    float moved = offset - dragStartOffset_;
    // Covers a swipe too short to round to another page: with 400 wide pages, a drag from 400 to
    // 480 still rounds to page 1, but its 80 exceeds a swipeDistance of 50 and goes to page 2. At
    // either end the clamp settles back on the same page.
    if (std::fabs(moved) > swipeDistance && nearest == dragStartPage_) {
        nearest = std::clamp(dragStartPage_ + (moved > 0.0f ? 1 : -1), 0, pageCount_ - 1);
    }
    Settle(nearest);
}

void SnapScrollView::OnCloned(const CloneMap& /*map*/) {
    // A copied flag would keep the clone from laying out its own pages in Start or on its first
    // page request.
    laidOut_ = false;
    settling_ = false;
}

}  // namespace engine
