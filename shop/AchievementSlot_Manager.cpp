// The achievement list.
#include "shop/AchievementSlot_Manager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "player/UserDataManager.h"
#include "shop/Slot_Achievement.h"

namespace plumvale {

// Feeds a recycling list view from a shared list of achievements. `Set` stores the claim callback
// and passes the list on to `Refresh`, which sorts it and updates the view, the button and the
// notice. The view gets its rows through the provider installed here, which ends in
// `OnGetItemByIndex`. That provider holds a `Ref` to the manager and checks it on each call,
// giving no row when the manager is gone.
void AchievementSlot_Manager::Awake() {
    if (engine::RecyclingListView* list = listView.Get()) {
        engine::Ref<AchievementSlot_Manager> self(this);
        list->Initialize(0, [self](engine::RecyclingListView& view, int index) -> engine::GameObject* {
            AchievementSlot_Manager* manager = self.Get();
            return manager == nullptr ? nullptr : manager->OnGetItemByIndex(view, index);
        });
    }
}

UIPopup_Reward* AchievementSlot_Manager::RewardPopup() {
    if (uiPopup_AchievementReward.Get() == nullptr) {
        uiPopup_AchievementReward = engine::Engine::Current().FindObjectOfType<UIPopup_Reward>(true);
    }
    return uiPopup_AchievementReward.Get();
}

void AchievementSlot_Manager::Set(std::shared_ptr<List> list, std::function<void()> callback) {
    onReceive = std::move(callback);
    Refresh(std::move(list));
}

void AchievementSlot_Manager::Refresh(std::shared_ptr<List> list) {
    // A null list becomes a fresh empty one, so the steps below, and later readers, can
    // dereference `curList` after a refresh.
    curList = list != nullptr ? std::move(list) : std::make_shared<List>();
    // The sort is stable, so entries with equal progress keep their incoming order: 0.5, 1.0, 0.5
    // becomes 1.0 followed by the two 0.5 entries as they came.
    std::stable_sort(curList->begin(), curList->end(), [](const AchievementData& a, const AchievementData& b) {
        return a.GetProgressValue() > b.GetProgressValue();
    });
    const int count = static_cast<int>(curList->size());
    if (engine::RecyclingListView* view = listView.Get()) {
        if (view->ItemCount() == count) {
            view->RefreshAll();
        } else {
            // Rows that stay shown through a new count are not asked for again by the view.
            const std::vector<int> kept = view->ShownIndices();
            view->SetItemCount(count);
            // Indices past the new end are skipped: when 10 rows become 4 while rows 2 to 6 were
            // shown, only 2 and 3 are set again.
            for (int index : kept) {
                if (index < count) view->RefreshItem(index);
            }
        }
    }
    SetReceiveOnceButtonActive(UserDataManager::IsCompletedAchievementExist(*curList));
    if (engine::GameObject* notice = noAchievement.Get()) notice->SetActive(curList->empty());
}

void AchievementSlot_Manager::RefreshItems() {
    if (engine::RecyclingListView* view = listView.Get()) view->RefreshAll();
}

void AchievementSlot_Manager::SetReceiveOnceButtonActive(bool on) {
    if (ButtonDirecting* button = btn_receive_once.Get()) button->SetInteractable(on);
}

void AchievementSlot_Manager::ClearItems() {
    if (engine::RecyclingListView* view = listView.Get()) {
        view->SetItemCount(0);
        view->DestroyAllItems();
    }
}

void AchievementSlot_Manager::ReceiveCurCategoryAtOnce() {
    if (curList == nullptr) return;
    std::vector<std::string> ids;
    for (const AchievementData& entry : *curList) {
        // Progress of 1.0 or more counts as reached. The ids are copied out, so the request does
        // not depend on `curList`, which the callback may replace through `Refresh`.
        if (entry.GetProgressValue() >= 1.0f) ids.push_back(entry.id);
    }
    ClaimAchievements(std::move(ids), RewardPopup(), onReceive);
}

engine::GameObject* AchievementSlot_Manager::OnGetItemByIndex(engine::RecyclingListView& view, int index) {
    if (curList == nullptr || index < 0 || index >= static_cast<int>(curList->size())) return nullptr;
    engine::GameObject* row = view.TakeItem(kItemTemplate);
    auto* slot = row != nullptr ? row->GetComponent<Slot_Achievement>() : nullptr;
    if (slot == nullptr) return row;
    if (slot->uiPopup_AchievementReward.Get() == nullptr) slot->uiPopup_AchievementReward = RewardPopup();
    const AchievementData& entry = (*curList)[static_cast<std::size_t>(index)];
    // With the default delays, the first row served here waits 0.25 seconds and the next 0.30.
    // Serving row `firstShownItemCount` - 1 ends the staggered entrance, and later requests take
    // the other branch.
    if (first && index < firstShownItemCount) {
        slot->Set(entry, onReceive, false);
        slot->PlayFadeIn(0.25f, delay);
        delay += delayValue;
        if (index == firstShownItemCount - 1) first = false;
    } else {
        slot->Set(entry, onReceive, true);
    }
    return row;
}

}  // namespace plumvale
