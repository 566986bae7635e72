// The event window's pages.
#include "shop/BaseEventPanel.h"

#include <algorithm>

namespace plumvale {

// Switches event pages on and off through their game objects and moves between the sub-pages of a
// page. Both ways of moving end with curIndex naming the active sub-page and SetButton fitting the
// two buttons to it. A jump hides all sub-pages first, while a step hides just the one at curIndex
// and so relies on that index being current.
void BaseEventPanel::Open() { GetGameObject().SetActive(true); }

void BaseEventPanel::Close() { GetGameObject().SetActive(false); }

void BaseEventPanel::Set() {}

void PageEventPanel::Open() { BaseEventPanel::Open(); }

void PageEventPanel::Set() { SetPage(0); }

void PageEventPanel::ShowPage(std::int32_t index, bool on) {
    if (index < 0 || index >= static_cast<std::int32_t>(pages.size())) return;
    if (engine::GameObject* page = pages[static_cast<std::size_t>(index)].Get()) page->SetActive(on);
}

void PageEventPanel::SetPage(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(pages.size())) return;
    curIndex = index;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(pages.size()); ++i) ShowPage(i, false);
    ShowPage(index, true);
    SetButton(index);
}

void PageEventPanel::OnClickChnagePage(std::int32_t value) {
    // Without sub-pages the clamp below would have an upper bound of -1 under a lower bound of 0,
    // which std::clamp does not allow.
    if (pages.empty()) return;
    ShowPage(curIndex, false);
    // Added in 64 bits so that a large value cannot overflow before the clamp. With 3 sub-pages,
    // index 2 plus 1 gives 3 and is held at 2.
    const std::int64_t moved = std::int64_t{curIndex} + value;
    curIndex =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, 0, static_cast<std::int64_t>(pages.size()) - 1));
    ShowPage(curIndex, true);
    SetButton(curIndex);
}

void PageEventPanel::SetButton(std::int32_t index) {
    engine::GameObject* prev = btn_prev.Get();
    engine::GameObject* next = btn_next.Get();
    if (prev == nullptr || next == nullptr) return;
    const auto count = static_cast<std::int32_t>(pages.size());
    if (count <= 1) {
        prev->SetActive(false);
        next->SetActive(false);
    } else if (index == count - 1) {
        prev->SetActive(true);
        next->SetActive(false);
    } else {
        next->SetActive(true);
        prev->SetActive(index > 0);
    }
}

}  // namespace plumvale
