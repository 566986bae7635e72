// RecyclingView: the window of shown items, the pools and the positioning of the content.
#include "engine/ui/RecyclingView.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

// Shows only the items whose lines fall within the viewport plus a margin, and reuses the rest
// through pools kept by template name. Scrolling, count changes and refreshes lead to UpdateShown,
// which sizes the content, releases items that left the window, asks the provider for those that
// entered and places them. The derived view supplies the line geometry and the items. TakeItem
// notes what it hands out, so that Ask can pair the returned item with its template and take back
// the others. A copy takes over the settings, not the shown items or pools.
RecyclingView::RecyclingView(const RecyclingView& other)
    : Component(other),
      templates(other.templates),
      windowMargin(other.windowMargin),
      scroll(other.scroll),
      onContentSizeChanged(other.onContentSizeChanged) {}

ScrollRect* RecyclingView::Scroll() const {
    if (ScrollRect* s = scroll.Get()) return s;
    return GetGameObject().GetComponent<ScrollRect>();
}

RectTransform* RecyclingView::ContentRect() const {
    ScrollRect* s = Scroll();
    return s != nullptr ? s->content.Get() : nullptr;
}

float RecyclingView::ViewportLength() const {
    ScrollRect* s = Scroll();
    if (s == nullptr) return 0.0f;
    Vector2 size = s->ViewportSize();
    return Axis() == ScrollAxis::Vertical ? size.y : size.x;
}

float RecyclingView::TemplateLength(const ItemTemplate& t) const {
    GameObject* object = t.object.Get();
    if (object == nullptr) return 0.0f;
    const auto* rect = object->GetComponent<RectTransform>();
    if (rect == nullptr) return t.padding;
    Vector2 size = rect->Size();
    Vector3 scale = rect->GetTransform().LocalScale();
    // The absolute scale gives a mirrored item a positive length.
    float length = Axis() == ScrollAxis::Vertical ? size.y * std::fabs(scale.y) : size.x * std::fabs(scale.x);
    return length + t.padding;
}

float RecyclingView::ScrollOffset() const {
    ScrollRect* s = Scroll();
    if (s == nullptr || s->content.Get() == nullptr) return 0.0f;
    Rect bounds = s->ContentBounds();
    Rect view = s->Viewport().GetRect();
    // Grows as the view moves on from the start. With y upwards, a content top at 250 and a view
    // top at 100 give 150; horizontally, a view left at -50 and a content left at -80 give 30.
    return Axis() == ScrollAxis::Vertical ? bounds.YMax() - view.YMax() : view.XMin() - bounds.XMin();
}

float RecyclingView::MaxScrollOffset() const { return std::max(0.0f, TotalLength() - ViewportLength()); }

void RecyclingView::ShiftBy(float delta) {
    ScrollRect* s = Scroll();
    if (s == nullptr || delta == 0.0f) return;
    // Should the move raise onValueChanged, the listener sees this flag and does not start an
    // update for the view's own shift.
    shifting_ = true;
    // Scrolling on moves the content up in a vertical view and left in a horizontal one, hence the
    // opposite signs.
    s->ShiftContent(Axis() == ScrollAxis::Vertical ? Vector2{0.0f, delta} : Vector2{-delta, 0.0f});
    shifting_ = false;
}

void RecyclingView::SetScrollOffset(float offset) {
    // std::clamp lets NaN through, as comparisons with it are false, and it would end up in the
    // content's position.
    if (std::isnan(offset)) return;
    ApplyContentLength();
    ShiftBy(std::clamp(offset, 0.0f, MaxScrollOffset()) - ScrollOffset());
    UpdateShown();
}

void RecyclingView::ScrollToStart() { SetScrollOffset(0.0f); }

void RecyclingView::ScrollToEnd() { SetScrollOffset(MaxScrollOffset()); }

void RecyclingView::ScrollToIndex(int index, float offset) {
    if (index < 0 || index >= count_) return;
    // `offset` leaves room before the line: a start of 300 with 20 scrolls to 280, clamped to the
    // valid range by SetScrollOffset.
    SetScrollOffset(LineStart(LineOfItem(index)) - offset);
}

void RecyclingView::ApplyContentLength() {
    RectTransform* content = ContentRect();
    if (content == nullptr) return;
    float total = TotalLength();
    float kept = ScrollOffset();
    Vector2 size = content->Size();
    float current = Axis() == ScrollAxis::Vertical ? size.y : size.x;
    if (current != total) {
        if (Axis() == ScrollAxis::Vertical) {
            content->SetHeight(total);
        } else {
            content->SetWidth(total);
        }
    }
    // The resize may move the start edge (a centred pivot); the offset is what must stay.
    ShiftBy(std::clamp(kept, 0.0f, MaxScrollOffset()) - ScrollOffset());
}

void RecyclingView::SetItemCount(int count, bool keepPosition) {
    count = std::max(0, count);
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (it->first >= count) {
            Release(it->second);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    count_ = count;
    // The derived view must adjust its per-item data before ApplyContentLength reads TotalLength.
    CountChanged();
    Listen();
    ApplyContentLength();
    // ApplyContentLength has kept the old offset as far as it fits; shifting by its negative
    // returns to the start.
    if (!keepPosition) ShiftBy(-ScrollOffset());
    UpdateShown();
}

void RecyclingView::RefreshAll() {
    // With nothing left in shown_, the provider is asked again for each index in the window, and
    // pooled objects can serve the requests.
    ReleaseAll();
    UpdateShown();
}

void RecyclingView::RefreshItem(int index) {
    auto it = shown_.find(index);
    if (it == shown_.end()) return;
    Release(it->second);
    shown_.erase(it);
    UpdateShown();
}

const ItemTemplate* RecyclingView::FindTemplate(std::string_view templateName) const {
    for (const auto& t : templates) {
        // Templates are matched by their object's name, and the first match wins; entries whose
        // object is gone are passed over.
        if (const GameObject* o = t.object.Get(); o != nullptr && o->Name() == templateName) return &t;
    }
    return nullptr;
}

GameObject* RecyclingView::TakeItem(std::string_view templateName) {
    const ItemTemplate* t = FindTemplate(templateName);
    RectTransform* content = ContentRect();
    if (t == nullptr || content == nullptr) {
        Log::Error("RecyclingView '" + Name() + "': no item template named '" + std::string(templateName) +
                   (content == nullptr ? "' (and no content)" : "'"));
        return nullptr;
    }
    GameObject* item = nullptr;
    auto pool = pools_.find(templateName);
    if (pool != pools_.end()) {
        // Pooled objects may have been destroyed meanwhile; dead entries are dropped until a live
        // one turns up or the pool is empty.
        while (!pool->second.empty() && item == nullptr) {
            item = pool->second.back().Get();
            pool->second.pop_back();
        }
    }
    if (item == nullptr) {
        item = &Instantiate(*t->object, &content->GetGameObject());
        item->SetName(std::string(templateName));
        RectTransform::Of(*item);
    }
    item->SetActive(true);
    handedOut_.emplace_back(*item, std::string(templateName));
    return item;
}

void RecyclingView::EmptyPool(std::string_view templateName) {
    auto pool = pools_.find(templateName);
    if (pool == pools_.end()) return;
    for (auto& item : pool->second) {
        if (GameObject* o = item.Get()) Destroy(*o);
    }
    pools_.erase(pool);
}

void RecyclingView::DestroyAllItems() {
    // Releasing first moves the shown items that came from templates into the pools, so the loop
    // below destroys them too.
    ReleaseAll();
    for (auto& [name, items] : pools_) {
        for (auto& item : items) {
            if (GameObject* o = item.Get()) Destroy(*o);
        }
    }
    pools_.clear();
}

int RecyclingView::PoolSize(std::string_view templateName) const {
    auto pool = pools_.find(templateName);
    if (pool == pools_.end()) return 0;
    return static_cast<int>(
        std::count_if(pool->second.begin(), pool->second.end(), [](const Ref<GameObject>& r) { return r.IsAlive(); }));
}

GameObject* RecyclingView::ShownItem(int index) const {
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second.object.Get();
}

std::vector<int> RecyclingView::ShownIndices() const {
    std::vector<int> out;
    for (const auto& [index, shown] : shown_) {
        if (shown.object) out.push_back(index);
    }
    return out;
}

int RecyclingView::FirstVisibleIndex() const {
    float offset = ScrollOffset();
    int lines = LineCount();
    for (int line = 0; line < lines; ++line) {
        if (LineStart(line) + LineLength(line) > offset) {
            auto [first, end] = LineItems(line);
            return first < end ? first : -1;
        }
    }
    return -1;
}

void RecyclingView::Release(Shown& shown) {
    GameObject* object = shown.object.Get();
    if (object == nullptr) return;
    object->SetActive(false);
    // An item that did not come from TakeItem has no template name; it is hidden but enters no
    // pool.
    if (!shown.templateName.empty()) pools_[shown.templateName].emplace_back(*object);
}

void RecyclingView::ReleaseAll() {
    for (auto& [index, shown] : shown_) Release(shown);
    shown_.clear();
}

GameObject* RecyclingView::Ask(int index, std::string& templateName) {
    handedOut_.clear();
    GameObject* item = nullptr;
    // An exception counts as no item for this index, and whatever the provider had already taken
    // goes back to its pool below.
    try {
        item = ProvideItem(index);
    } catch (const std::exception& e) {
        Log::Error("Exception in the item provider of '" + Name() + "' for index " + std::to_string(index) + ": " +
                   e.what());
        item = nullptr;
    }
    templateName.clear();
    for (auto& [taken, name] : handedOut_) {
        GameObject* o = taken.Get();
        if (o == nullptr) continue;
        if (o == item) {
            templateName = name;
        } else {
            Shown unused{taken, name};
            Release(unused);
        }
    }
    handedOut_.clear();
    // An object already due for destruction counts as no item, so it is never recorded as shown.
    if (item != nullptr && item->IsPendingDestroy()) item = nullptr;
    return item;
}

void RecyclingView::PlaceShown() {
    RectTransform* content = ContentRect();
    if (content == nullptr) return;
    Rect area = content->GetRect();
    for (auto& [index, shown] : shown_) {
        GameObject* object = shown.object.Get();
        if (object == nullptr) continue;
        RectTransform& item = RectTransform::Of(*object);
        Vector3 scale = item.GetTransform().LocalScale();
        float height = item.Size().y * std::fabs(scale.y);
        float start = LineStart(LineOfItem(index));
        float cross = CrossOffset(index);
        if (Axis() == ScrollAxis::Vertical) {
            // Placement is by the lower-left corner while lines run down from the top edge, so the
            // height comes off as well: top 0, start 100 and height 40 give -140.
            item.SetCornerInParent({area.XMin() + cross, area.YMax() - start - height});
        } else {
            item.SetCornerInParent({area.XMin() + start, area.YMax() - cross - height});
        }
    }
}

void RecyclingView::UpdateShown() {
    // A provider or listener may scroll or refresh the view during a pass; the request is noted
    // and the running loop makes another pass instead of nesting.
    if (updating_) {
        again_ = true;
        return;
    }
    updating_ = true;
    // The limit ends the loop even if measured lengths or repeated requests do not settle.
    for (int pass = 0; pass < 8; ++pass) {
        again_ = false;
        ApplyContentLength();
        float offset = ScrollOffset();
        // An offset of 300, a viewport of 400 and a margin of 50 give the window 250 to 750; a
        // line ending at 250 or starting at 750 stays out.
        float begin = offset - windowMargin;
        float end = offset + ViewportLength() + windowMargin;
        std::vector<int> wanted;
        if (Scroll() != nullptr && ContentRect() != nullptr) {
            int lines = LineCount();
            for (int line = 0; line < lines; ++line) {
                float start = LineStart(line);
                // Starts rise with the line number, so no later line can reach the window.
                if (start >= end) break;
                if (start + LineLength(line) <= begin) continue;
                auto [first, last] = LineItems(line);
                for (int i = first; i < last; ++i) wanted.push_back(i);
            }
        }
        // Releasing before asking lets the items that just left the window serve the indices that
        // enter it. The binary search relies on `wanted` being filled in ascending order.
        for (auto it = shown_.begin(); it != shown_.end();) {
            bool keep = it->second.object.IsAlive() && std::binary_search(wanted.begin(), wanted.end(), it->first);
            if (!keep) {
                Release(it->second);
                it = shown_.erase(it);
            } else {
                ++it;
            }
        }
        bool changed = false;
        for (int index : wanted) {
            // The count is checked again because a provider called earlier in this loop may have
            // lowered it.
            if (shown_.count(index) != 0 || index >= count_) continue;
            std::string templateName;
            GameObject* item = Ask(index, templateName);
            // The index stays out of shown_, so the next pass or update asks for it again.
            if (item == nullptr) continue;
            shown_[index] = {Ref<GameObject>(*item), templateName};
            // Measure stands left of the || so that it runs for each new item; the other way
            // round, the first change would leave later items unmeasured.
            changed = Measure(index, RectTransform::Of(*item), templateName) || changed;
        }
        PlaceShown();
        // A changed length moves the lines after it and may alter which ones fit the window, so
        // another pass is needed.
        if (!changed && !again_) break;
    }
    updating_ = false;
    lastOffset_ = ScrollOffset();
    lastViewLength_ = ViewportLength();
    float total = TotalLength();
    if (total != lastTotal_) {
        // A negative lastTotal_ means that no total has been recorded yet, and the first one is
        // not reported. The new total is stored before Invoke, so a listener that updates the view
        // does not see the same change again.
        bool first = lastTotal_ < 0.0f;
        lastTotal_ = total;
        if (!first) onContentSizeChanged.Invoke();
    }
}

void RecyclingView::Listen() {
    ScrollRect* s = Scroll();
    // Does nothing while the ScrollRect is unchanged, so calling it each frame adds no second
    // listener; an inactive view does not subscribe.
    if (listening_.Is(s) || !IsActiveAndEnabled()) return;
    if (ScrollRect* old = listening_.Get()) old->onValueChanged.Remove(listener_);
    listening_ = s;
    if (s != nullptr) {
        listener_ = s->onValueChanged.Add([this](Vector2) {
            if (!shifting_) UpdateShown();
        });
    }
}

void RecyclingView::OnEnable() { Listen(); }

// The listener captures `this`, so it is removed here; the reset lets Listen subscribe again on
// enabling.
void RecyclingView::OnDisable() {
    if (ScrollRect* old = listening_.Get()) old->onValueChanged.Remove(listener_);
    listening_.Reset();
}

void RecyclingView::LateUpdate() {
    // The ScrollRect can be replaced at any time, so the subscription is brought up to date first.
    // The comparison then catches moves and viewport resizes that raised no event.
    Listen();
    if (ScrollOffset() != lastOffset_ || ViewportLength() != lastViewLength_) UpdateShown();
}

}  // namespace engine
