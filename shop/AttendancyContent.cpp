// The attendance sheet.
#include "shop/AttendancyContent.h"

#include <string>

#include "core/PrintLog.h"

namespace plumvale {

// Fills the attendance sheet from a list of rewards, stamps the days reached and leads the newest
// one to its reward popup. SetItems gives the cells a callback that ends in ShowReward, and the
// stored action then runs when the popup closes, or at once when there is no popup. The action is
// read as the popup opens, so with a fading stamp it can still be set after SetItems.
void AttendancyContent::Set(std::function<void()> callback) { action = std::move(callback); }

bool AttendancyContent::SetItems(const std::vector<const GoodsInfo::GoodsData*>& rewards, int checkCount,
                                 bool animation) {
    const int cells = static_cast<int>(items.size());
    const int days = static_cast<int>(rewards.size());
    if (days > cells) {
        PrintLog::LogWarning("Attendance: " + std::to_string(days) + " rewards for " + std::to_string(cells) +
                             " day cells; the days past the last cell are not shown");
    }
    engine::Ref<AttendancyContent> self(this);
    // Used for a null reward, so that the cell still gets its day number and an empty icon; the
    // cell clones what it is given, so a local object lives long enough.
    const GoodsInfo::GoodsData none;
    for (int i = 0; i < days && i < cells; ++i) {
        DailyRewardItem* cell = items[static_cast<std::size_t>(i)].Get();
        if (cell == nullptr) continue;
        const GoodsInfo::GoodsData* reward = rewards[static_cast<std::size_t>(i)];
        cell->Set(i + 1, reward != nullptr ? *reward : none, [self](DailyRewardItem& landed) {
            if (AttendancyContent* content = self.Get()) content->OnCheckDailyReward(landed);
        });
    }
    for (int i = 0; i < checkCount && i < days && i < cells; ++i) {
        if (DailyRewardItem* cell = items[static_cast<std::size_t>(i)].Get()) cell->Check();
    }
    // With 7 rewards, 15 cells and a checkCount of 2, the loop above stamps cells 0 and 1, and
    // index 2 is the current day. A checkCount of 7 stamps all seven but has no current day, so
    // the result is false.
    DailyRewardItem* day = checkCount >= 0 && checkCount < days && checkCount < cells
                               ? items[static_cast<std::size_t>(checkCount)].Get()
                               : nullptr;
    if (day == nullptr) {
        PrintLog::LogWarning("Attendance: no day cell for day index " + std::to_string(checkCount));
        return false;
    }
    if (animation) {
        day->PlayStampAnimation();
    } else {
        day->Check();
    }
    return true;
}

void AttendancyContent::OnCheckDailyReward(DailyRewardItem& item) { ShowReward(item.curReward); }

void AttendancyContent::ShowReward(const GoodsInfo::GoodsData& reward) {
    UIPopup_Reward* popup = popup_reward.Get();
    if (popup == nullptr) {
        PrintLog::LogWarning("Attendance: the sheet has no reward popup");
        if (action) action();
        return;
    }
    popup->onClose = action;
    popup->Set(reward, 1);
}

}  // namespace plumvale
