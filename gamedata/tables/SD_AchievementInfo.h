// The static table SD_AchievementInfo (file entry 0).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"
#include "gamedata/definitions/EnumText.h"
#include "gamedata/definitions/GoodsData.h"
#include "gamedata/tables/StaticTable.h"

namespace plumvale {

namespace sd_schema {

/// The row type and names of the table SD_AchievementInfo.
struct SD_AchievementInfo {
    /// The tab that lists an achievement.
    enum class Category : std::int32_t {
        General = 0,
        Daily = 1,
        Profile = 2,
        Story = 3,
        None = 4,
    };

    /// What an achievement measures.
    enum class ConditionType : std::int32_t {
        PlayerLevel = 0,
        NormalAdventureClear = 1,
        HardAdventureClear = 2,
        ThemeAdventureClear = 3,
        GeneralAdventureClearCount = 4,
        ThemeAdventureClearCount = 5,
        MazeClearCount = 6,
        CharacterCollect = 7,
        CharacterCollectCount = 8,
        CharacterGachaCount = 9,
        CostumeGachaCount = 10,
        SPRechargeCount = 11,
        AffinityLevel = 12,
        CostumeCollect = 13,
        ShowAdsCount = 14,
        None = 16,
    };

    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Achievement id.
        const std::string& Id() const { return id; }
        /// The tab that lists it.
        SD_AchievementInfo::Category Category() const { return category; }
        /// Short label (term).
        const std::string& Tag() const { return tag; }
        /// Description (term).
        const std::string& Desc() const { return desc; }
        /// What is measured.
        SD_AchievementInfo::ConditionType ConditionType() const { return conditiontype; }
        /// The character id for CharacterCollect and AffinityLevel.
        const std::string& ConditionTarget() const { return conditiontarget; }
        /// The goal as decimal text.
        const std::string& ConditionValue() const { return conditionvalue; }
        /// Reward bundle; none when absent.
        const GoodsInfo::GoodsData* Reward() const { return reward ? &*reward : nullptr; }
        /// Id of the achievement to claim first; empty for none.
        const std::string& Precedence() const { return precedence; }

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::string id;
        SD_AchievementInfo::Category category{};
        std::string tag;
        std::string desc;
        SD_AchievementInfo::ConditionType conditiontype{};
        std::string conditiontarget;
        std::string conditionvalue;
        std::optional<GoodsInfo::GoodsData> reward;
        std::string precedence;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("id", &RowData::id), record::Member("category", &RowData::category),
                              record::Member("tag", &RowData::tag), record::Member("desc", &RowData::desc),
                              record::Member("conditiontype", &RowData::conditiontype),
                              record::Member("conditiontarget", &RowData::conditiontarget),
                              record::Member("conditionvalue", &RowData::conditionvalue),
                              record::Member("reward", &RowData::reward).MayBeMissing(),
                              record::Member("precedence", &RowData::precedence));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_AchievementInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_AchievementInfo>;

/// The rows of the achievements, in file order. Set once by the static data loader, read-only
/// afterwards; lookups go through GameDataManager.
class SD_AchievementInfo : public StaticTable<sd_schema::SD_AchievementInfo> {};

/// The condition types' names: the keys of the server's achievement counters.
template <>
struct EnumMembers<sd_schema::SD_AchievementInfo::ConditionType> {
    using E = sd_schema::SD_AchievementInfo::ConditionType;
    static constexpr std::array<std::pair<E, std::string_view>, 16> kMembers = {{
        {E::PlayerLevel, "PlayerLevel"},
        {E::NormalAdventureClear, "NormalAdventureClear"},
        {E::HardAdventureClear, "HardAdventureClear"},
        {E::ThemeAdventureClear, "ThemeAdventureClear"},
        {E::GeneralAdventureClearCount, "GeneralAdventureClearCount"},
        {E::ThemeAdventureClearCount, "ThemeAdventureClearCount"},
        {E::MazeClearCount, "MazeClearCount"},
        {E::CharacterCollect, "CharacterCollect"},
        {E::CharacterCollectCount, "CharacterCollectCount"},
        {E::CharacterGachaCount, "CharacterGachaCount"},
        {E::CostumeGachaCount, "CostumeGachaCount"},
        {E::SPRechargeCount, "SPRechargeCount"},
        {E::AffinityLevel, "AffinityLevel"},
        {E::CostumeCollect, "CostumeCollect"},
        {E::ShowAdsCount, "ShowAdsCount"},
        {E::None, "None"},
    }};
};

}  // namespace plumvale
