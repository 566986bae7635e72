// The reward popup.
#include "ui/UIPopup_Reward.h"

#include <algorithm>

#include "engine/core/ClockType.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"
#include "gamedata/definitions/GoodsDataWithType.h"

namespace plumvale {

namespace {

// Shows received goods by running two coroutines side by side. `Set` or `SetMultiple` appends to
// `items`, then `ShowItems` sizes the frame, starts `Reveal` and calls `Open`. `Reveal` raises the
// list's item count one step at a time, and the list answers by asking `OnGetItemByIndex` for an
// icon, which it gets only while `isOpen` is true. `Open` also starts `Entrance`, which times the
// title, background and touch text. `Close` clears the items and the flag for the next use.
constexpr float kFadeSeconds = 0.25f;
constexpr float kBounceSeconds = 0.5f;

void Transparent(engine::Graphic* graphic) {
    if (graphic != nullptr) graphic->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
}

// Fades the image in while its scale along `axis` bounces from 0.3 to 1.
void PopIn(engine::Image* image, engine::Axis axis) {
    if (image == nullptr) return;
    engine::UiTweens::Fade(*image, 1.0f, kFadeSeconds);
    image->GetTransform().SetLocalScale(axis == engine::Axis::X ? engine::Vector3{0.3f, 1.0f, 1.0f}
                                                                : engine::Vector3{1.0f, 0.3f, 1.0f});
    engine::Tweens::ScaleAxis(image->GetGameObject(), axis, 1.0f, kBounceSeconds).SetEase(engine::Ease::BounceOut);
}

}  // namespace

// `padding` has to be read from the template before `maxsize` is computed from it. With `itemsize`
// 100, `padding` 10 and 7 shown icons, `maxsize` is 700 + 60 = 760.
void UIPopup_Reward::Awake() {
    CanvasGroupControl::Awake();
    if (engine::RecyclingListView* list = listView.Get()) {
        // The provider holds a `Ref` rather than `this`, so a request that comes after the popup
        // is destroyed yields no item.
        engine::Ref<UIPopup_Reward> self(this);
        list->Initialize(0, [self](engine::RecyclingListView& view, int index) -> engine::GameObject* {
            UIPopup_Reward* popup = self.Get();
            return popup == nullptr ? nullptr : popup->OnGetItemByIndex(view, index);
        });
        if (!list->templates.empty()) padding = list->templates.front().padding;
    }
    maxsize = itemsize * static_cast<float>(shownItemCount) + padding * static_cast<float>(shownItemCount - 1);
}

void UIPopup_Reward::Append(const GoodsInfo::GoodsData& data, int value) {
    for (GoodsInfo::Item& item : GoodsInfo::GoodsDataWithType(data).itemlist) {
        // A `value` of 1, 0 or less leaves the amount as it is. The multiplication comes before
        // the move, which gives the item away.
        if (value > 1) item.qty *= value;
        items.push_back(ItemData{std::move(item), true});
    }
}

// With `itemsize` 100, `padding` 10 and `maxsize` 760, 3 items give 320, while 10 items would need
// 1090 and are cut to 760.
void UIPopup_Reward::ShowItems() {
    const float n = static_cast<float>(items.size());
    // No items would give a width of minus one gap.
    const float width = std::max(0.0f, std::min(maxsize, n * itemsize + (n - 1.0f) * padding));
    if (engine::RectTransform* frame = rt.Get()) frame->SetWidth(width);
    StartRoutine(Reveal(static_cast<int>(items.size())));
    Open();
}

void UIPopup_Reward::Set(const GoodsInfo::GoodsData& data, int value) {
    Append(data, value);
    ShowItems();
}

void UIPopup_Reward::SetMultiple(const std::vector<GoodsInfo::GoodsData>& datas) {
    for (const GoodsInfo::GoodsData& data : datas) Append(data, 1);
    ShowItems();
}

void UIPopup_Reward::Open() {
    CanvasGroupControl::Open();
    if (engine::RecyclingListView* list = listView.Get()) list->ScrollToStart();
    Transparent(back.Get());
    Transparent(title.Get());
    Transparent(desc.Get());
    isOpen = true;
    // Cleared before the refresh below, because the refresh makes `OnGetItemByIndex` add the new
    // icons to this list.
    itemicons.clear();
    // The strip asks for its items as soon as its count grows, which may be before the popup is
    // open; those asked while closed are asked again now.
    if (engine::RecyclingListView* list = listView.Get()) list->RefreshAll();
    StartRoutine(Entrance());
}

void UIPopup_Reward::Close() {
    // Runs first, so the callback still finds `items` and `isOpen` as they were while the popup
    // was showing.
    if (onClose) onClose();
    if (engine::RecyclingListView* list = listView.Get()) {
        list->EmptyPool(kItemTemplate);
        list->SetItemCount(0);
    }
    items.clear();
    isOpen = false;
    CanvasGroupControl::Close();
}

engine::GameObject* UIPopup_Reward::OnGetItemByIndex(engine::RecyclingListView& list, int index) {
    if (!isOpen || index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    engine::GameObject* view = list.TakeItem(kItemTemplate);
    if (view == nullptr) return nullptr;
    ItemData& data = items[static_cast<std::size_t>(index)];
    if (auto* icon = view->GetComponent<RewardItemIcon>()) {
        icon->Set(data.item, data.first, kRevealSeconds);
        itemicons.emplace_back(icon);
    }
    // Cleared only once a view exists, so a refused request does not use up the item's first
    // showing.
    data.first = false;
    return view;
}

void UIPopup_Reward::ShowTitle() { PopIn(title.Get(), engine::Axis::X); }

void UIPopup_Reward::ShowBackGround() { PopIn(back.Get(), engine::Axis::Y); }

void UIPopup_Reward::ShowTouchDesc() {
    if (engine::Text* text = desc.Get()) engine::UiTweens::Fade(*text, 1.0f, kFadeSeconds);
}

engine::Routine UIPopup_Reward::Entrance() {
    ShowTitle();
    ShowBackGround();
    co_await engine::WaitForSeconds(0.25f);
    // The count is read after the first wait. With 4 items this wait is 1.25 s, so the text starts
    // at 1.5 s, after the 0.6 s the reveal needs.
    co_await engine::WaitForSeconds(0.25f * static_cast<float>(items.size()) + 0.25f);
    ShowTouchDesc();
}

// Dragging is off until the last item is in. The list is looked up again after each wait because
// it may be destroyed meanwhile. With 7 shown icons, scrolling to the end starts at `k` = 7, the
// eighth item.
engine::Routine UIPopup_Reward::Reveal(int count) {
    engine::RecyclingListView* list = listView.Get();
    if (list == nullptr) co_return;
    engine::Ref<engine::ScrollRect> strip =
        list->scroll.Get() != nullptr ? list->scroll.Get() : list->GetComponent<engine::ScrollRect>();
    if (strip.Get() != nullptr) strip->horizontal = false;
    for (int k = 0; k < count; ++k) {
        if (listView.Get() == nullptr) co_return;
        listView->SetItemCount(k + 1, true);
        co_await engine::WaitForSeconds(kRevealSeconds);
        if (listView.Get() == nullptr) co_return;
        if (k >= shownItemCount) listView->ScrollToEnd();
    }
    if (strip.Get() != nullptr) strip->horizontal = true;
}

// The copied references still name the source's objects, so each is mapped to its counterpart in
// the clone. The icons belong to the source's strip and are dropped.
void UIPopup_Reward::OnCloned(const engine::CloneMap& map) {
    listView = map.Remap(listView);
    rt = map.Remap(rt);
    title = map.Remap(title);
    back = map.Remap(back);
    desc = map.Remap(desc);
    itemicons.clear();
}

}  // namespace plumvale
