// The progress view of one achievement, built on demand for the achievement screens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gamedata/tables/SD_AchievementInfo.h"

namespace plumvale {

/// `info` is the static row of `id` (none when the table has no such row); every getter gives
/// its fallback without a row. Views are plain values; the player state does not keep them.
class AchievementData {
public:
    AchievementData(std::string id, std::int64_t progress, bool rewardcomplete);
    /// With a target that replaces the row's `conditionvalue`.
    AchievementData(std::string id, std::int64_t progress, std::int64_t conditionValue, bool rewardcomplete);

    std::string id;
    std::int64_t curprogress = 0;
    bool rewardcomplete = false;
    const SD_AchievementInfo::RowData* info = nullptr;
    std::optional<std::int64_t> conditionvalue_extra;

    /// The translated `tag` and `desc` terms, and the `tag` term itself; "" without a row.
    std::string GetTag() const;
    std::string GetTagLocalizeKey() const;
    std::string GetDesc() const;
    /// `conditionvalue_extra` in decimal when present, else the row's `conditionvalue`.
    std::string GetConditionValue() const;
    /// "<curprogress>/<GetConditionValue>"; "" without a row.
    std::string GetProgressText() const;
    /// `curprogress` / `GetConditionValue` read as a decimal number, in double precision;
    /// 0 without a row or when the condition value is not a number. A target of 0 gives
    /// infinity (ready to claim).
    float GetProgressValue() const;
    /// The row's reward bundle; none without a row or when the row has none.
    const GoodsInfo::GoodsData* GetReward() const;
    /// The row's category; `None` without a row.
    SD_AchievementInfo::Category GetCategory() const;
    /// The id that must be claimed first; "" without a row.
    std::string GetPrecedence() const;
    /// The row's target, such as the character of a collection goal; "" without a row.
    std::string GetConditionTarget() const;
};

}  // namespace plumvale
