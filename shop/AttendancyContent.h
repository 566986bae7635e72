// AttendancyContent: the attendance sheet: fifteen day cells with their rewards and stamps, and
// the reward popup of the day just stamped.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "gamedata/definitions/GoodsData.h"
#include "shop/DailyRewardItem.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale {

/// Shown by the daily attendance popup (with the landing stamp) and by the event window's
/// attendance page (without). Main thread only.
class AttendancyContent : public engine::Copyable<AttendancyContent> {
public:
    static constexpr const char* kComponentName = "AttendancyContent";

    /// The day cells in day order.
    std::vector<engine::Ref<DailyRewardItem>> items;
    engine::Ref<UIPopup_Reward> popup_reward;
    /// Run when the reward popup closes; may be empty.
    std::function<void()> action;

    void Set(std::function<void()> callback);
    /// Cell i shows day i + 1 with reward i (a missing bundle as an empty one); cells before
    /// `checkCount` are stamped at once, the cell at `checkCount` too, or with the landing stamp
    /// when `animation` is set, whose end opens the reward popup of that day. Only the cells there
    /// are take part: rewards past the last cell, or a `checkCount` outside the cells, are logged
    /// and left out. Returns whether the cell at `checkCount` exists.
    bool SetItems(const std::vector<const GoodsInfo::GoodsData*>& rewards, int checkCount, bool animation);
    /// The reward popup with the cell's reward, closing into `action`.
    void OnCheckDailyReward(DailyRewardItem& item);
    /// The reward popup with `reward`, closing into `action`.
    void ShowReward(const GoodsInfo::GoodsData& reward);
};

}  // namespace plumvale
