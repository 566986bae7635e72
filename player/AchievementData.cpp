// The achievement progress view.
#include "player/AchievementData.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/text/Localization.h"
#include "player/StaticData.h"

namespace plumvale {

namespace {

// Turns an achievement id and its progress into the texts, ratio and reward that an achievement
// screen shows. Both constructors look the static row up once and keep the pointer, and the
// getters read through it, so a view built while the static data is absent stays on its fallbacks.
// The target may come from the caller instead of the row; progress text and ratio both fetch it
// through `GetConditionValue`, so an override reaches both.
const SD_AchievementInfo::RowData* FindRow(const std::string& id) {
    const auto* data = player_detail::StaticData();
    return data == nullptr ? nullptr : data->Get_AchievementInfo(id);
}

}  // namespace

// The lookup reads the member `id`, because the parameter has been moved from by then. Members
// initialise in declaration order, so `id` must stay declared before `info`.
AchievementData::AchievementData(std::string id_, std::int64_t progress, bool rewardcomplete_)
    : id(std::move(id_)), curprogress(progress), rewardcomplete(rewardcomplete_), info(FindRow(id)) {}

AchievementData::AchievementData(std::string id_, std::int64_t progress, std::int64_t conditionValue,
                                 bool rewardcomplete_)
    : id(std::move(id_)),
      curprogress(progress),
      rewardcomplete(rewardcomplete_),
      info(FindRow(id)),
      conditionvalue_extra(conditionValue) {}

std::string AchievementData::GetTag() const {
    return info == nullptr ? std::string() : engine::Localization::GetTranslation(info->Tag());
}

std::string AchievementData::GetTagLocalizeKey() const { return info == nullptr ? std::string() : info->Tag(); }

std::string AchievementData::GetDesc() const {
    return info == nullptr ? std::string() : engine::Localization::GetTranslation(info->Desc());
}

// An override is returned even without a row, although the progress text and ratio still give
// their fallbacks then.
std::string AchievementData::GetConditionValue() const {
    if (conditionvalue_extra) return std::to_string(*conditionvalue_extra);
    return info == nullptr ? std::string() : info->ConditionValue();
}

std::string AchievementData::GetProgressText() const {
    if (info == nullptr) return std::string();
    return std::to_string(curprogress) + "/" + GetConditionValue();
}

float AchievementData::GetProgressValue() const {
    if (info == nullptr) return 0.0f;
    const std::string target = GetConditionValue();
    double value = 0.0;
    const char* end = target.data() + target.size();
    auto [ptr, ec] = std::from_chars(target.data(), end, value);
    // The whole text must parse: "10" is accepted, while "10x" stops at the x and gives 0.
    if (ec != std::errc() || ptr != end || target.empty()) return 0.0f;
    // 0 of 0 is not a number; counted as 0 so that lists sorted by progress stay ordered.
    const double ratio = static_cast<double>(curprogress) / value;
    // The ratio is not capped: 3 of 10 gives 0.3 and 12 of 10 gives 1.2.
    return std::isnan(ratio) ? 0.0f : static_cast<float>(ratio);
}

const GoodsInfo::GoodsData* AchievementData::GetReward() const { return info == nullptr ? nullptr : info->Reward(); }

SD_AchievementInfo::Category AchievementData::GetCategory() const {
    return info == nullptr ? SD_AchievementInfo::Category::None : info->Category();
}

std::string AchievementData::GetPrecedence() const { return info == nullptr ? std::string() : info->Precedence(); }

std::string AchievementData::GetConditionTarget() const {
    return info == nullptr ? std::string() : info->ConditionTarget();
}

}  // namespace plumvale
