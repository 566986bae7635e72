// AchievementToggle: one tab of the achievement panel: its category's visible achievements and
// the red dot while one of them can be claimed.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "gamedata/tables/SD_AchievementInfo.h"
#include "player/AchievementData.h"
#include "shop/AchievementSlot_Manager.h"

namespace plumvale {

/// Listens to its toggle's value changes. Main thread only.
class AchievementToggle : public engine::Copyable<AchievementToggle> {
public:
    static constexpr const char* kComponentName = "AchievementToggle";
    static constexpr const char* kMarkName = "Image_Alram";

    SD_AchievementInfo::Category category = SD_AchievementInfo::Category::General;
    engine::Ref<engine::Toggle> mytoggle;
    /// The red dot: the child "Image_Alram", found on first use.
    engine::Ref<engine::GameObject> image_Mark;
    std::shared_ptr<AchievementSlot_Manager::List> dataList = std::make_shared<AchievementSlot_Manager::List>();
    bool markOn = false;
    engine::Ref<AchievementSlot_Manager> achievementSlotMng;

    /// Keeps the list and computes the tab.
    void Set(AchievementSlot_Manager& manager);
    /// `dataList` = the category's visible achievements, then the red dot.
    void SetData();
    /// The red dot shown exactly while an entry of `dataList` is reached.
    void CheckAlramMark();
    /// On, with a list: the list shows this tab and claims refresh it.
    void OnValueChanged(bool on);
    /// `SetData`, then the list shows `dataList` again.
    void Refresh();
    /// Not claimed, and its predecessor empty or claimed.
    static bool CheckItemPrecedence(const SD_AchievementInfo::RowData& row);

    engine::GameObject* Mark();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};

}  // namespace plumvale
