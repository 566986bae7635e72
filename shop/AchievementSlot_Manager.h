// AchievementSlot_Manager: the achievement list of the open tab: the rows nearest completion
// first, the receive all button and the empty-list notice.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingListView.h"
#include "gamedata/tables/SD_AchievementInfo.h"
#include "player/AchievementData.h"
#include "ui/ButtonDirecting.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale {

/// Shows a tab's own list object, sorting it in place. The list view's item template is named
/// "AchievementItem". Main thread only.
class AchievementSlot_Manager : public engine::Copyable<AchievementSlot_Manager> {
public:
    static constexpr const char* kComponentName = "AchievementSlot_Manager";
    static constexpr const char* kItemTemplate = "AchievementItem";
    using List = std::vector<AchievementData>;

    engine::Ref<engine::RecyclingListView> listView;
    std::shared_ptr<List> curList;
    engine::Ref<ButtonDirecting> btn_receive_once;
    engine::Ref<engine::GameObject> noAchievement;
    /// The reward popup; the scene's first one when left empty.
    engine::Ref<UIPopup_Reward> uiPopup_AchievementReward;
    /// Run after a claim of this list succeeded.
    std::function<void()> onReceive;
    SD_AchievementInfo::Category category = SD_AchievementInfo::Category::General;
    /// While `first` is set, rows 0 to `firstShownItemCount` - 1 fade in one after another,
    /// `delay` seconds growing by `delayValue`.
    int firstShownItemCount = 0;
    bool first = false;
    float delay = 0.25f;
    float delayValue = 0.05f;

    /// `onReceive` = `callback`, then shows `list`.
    void Set(std::shared_ptr<List> list, std::function<void()> callback);
    /// `curList` = `list`, sorted by progress, highest first; the rows shown again; receive all
    /// pressable exactly when an entry is reached; the notice shown exactly when it is empty.
    void Refresh(std::shared_ptr<List> list);
    /// Sets every shown row again.
    void RefreshItems();
    void SetReceiveOnceButtonActive(bool on);
    /// Destroys every row.
    void ClearItems();
    /// Claims every reached entry of `curList`, in list order, with one request.
    void ReceiveCurCategoryAtOnce();
    /// The list view's provider.
    engine::GameObject* OnGetItemByIndex(engine::RecyclingListView& view, int index);

    UIPopup_Reward* RewardPopup();

protected:
    /// Installs the list view's provider.
    void Awake() override;
};

}  // namespace plumvale
