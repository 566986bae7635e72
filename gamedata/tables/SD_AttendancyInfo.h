// The static table SD_AttendancyInfo (file entry 17).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"
#include "gamedata/definitions/GoodsData.h"
#include "gamedata/tables/StaticTable.h"

namespace plumvale {

namespace sd_schema {

/// The row type and names of the table SD_AttendancyInfo.
struct SD_AttendancyInfo {
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Calendar id, matched with the player's attendance record.
        std::int32_t Id() const { return id; }
        /// Reward of day 1; none when absent.
        const GoodsInfo::GoodsData* Reward1() const { return reward1 ? &*reward1 : nullptr; }
        /// Reward of day 2; none when absent.
        const GoodsInfo::GoodsData* Reward2() const { return reward2 ? &*reward2 : nullptr; }
        /// Reward of day 3; none when absent.
        const GoodsInfo::GoodsData* Reward3() const { return reward3 ? &*reward3 : nullptr; }
        /// Reward of day 4; none when absent.
        const GoodsInfo::GoodsData* Reward4() const { return reward4 ? &*reward4 : nullptr; }
        /// Reward of day 5; none when absent.
        const GoodsInfo::GoodsData* Reward5() const { return reward5 ? &*reward5 : nullptr; }
        /// Reward of day 6; none when absent.
        const GoodsInfo::GoodsData* Reward6() const { return reward6 ? &*reward6 : nullptr; }
        /// Reward of day 7; none when absent.
        const GoodsInfo::GoodsData* Reward7() const { return reward7 ? &*reward7 : nullptr; }
        /// Reward of day 8; none when absent.
        const GoodsInfo::GoodsData* Reward8() const { return reward8 ? &*reward8 : nullptr; }
        /// Reward of day 9; none when absent.
        const GoodsInfo::GoodsData* Reward9() const { return reward9 ? &*reward9 : nullptr; }
        /// Reward of day 10; none when absent.
        const GoodsInfo::GoodsData* Reward10() const { return reward10 ? &*reward10 : nullptr; }
        /// Reward of day 11; none when absent.
        const GoodsInfo::GoodsData* Reward11() const { return reward11 ? &*reward11 : nullptr; }
        /// Reward of day 12; none when absent.
        const GoodsInfo::GoodsData* Reward12() const { return reward12 ? &*reward12 : nullptr; }
        /// Reward of day 13; none when absent.
        const GoodsInfo::GoodsData* Reward13() const { return reward13 ? &*reward13 : nullptr; }
        /// Reward of day 14; none when absent.
        const GoodsInfo::GoodsData* Reward14() const { return reward14 ? &*reward14 : nullptr; }
        /// Reward of day 15; none when absent.
        const GoodsInfo::GoodsData* Reward15() const { return reward15 ? &*reward15 : nullptr; }

        /// A new list of `reward1` to `reward15` in day order, absent bundles (null) included.
        std::vector<const GoodsInfo::GoodsData*> Get_RewardList() const;

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::int32_t id = 0;
        std::optional<GoodsInfo::GoodsData> reward1;
        std::optional<GoodsInfo::GoodsData> reward2;
        std::optional<GoodsInfo::GoodsData> reward3;
        std::optional<GoodsInfo::GoodsData> reward4;
        std::optional<GoodsInfo::GoodsData> reward5;
        std::optional<GoodsInfo::GoodsData> reward6;
        std::optional<GoodsInfo::GoodsData> reward7;
        std::optional<GoodsInfo::GoodsData> reward8;
        std::optional<GoodsInfo::GoodsData> reward9;
        std::optional<GoodsInfo::GoodsData> reward10;
        std::optional<GoodsInfo::GoodsData> reward11;
        std::optional<GoodsInfo::GoodsData> reward12;
        std::optional<GoodsInfo::GoodsData> reward13;
        std::optional<GoodsInfo::GoodsData> reward14;
        std::optional<GoodsInfo::GoodsData> reward15;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("id", &RowData::id),
                              record::Member("reward1", &RowData::reward1).MayBeMissing(),
                              record::Member("reward2", &RowData::reward2).MayBeMissing(),
                              record::Member("reward3", &RowData::reward3).MayBeMissing(),
                              record::Member("reward4", &RowData::reward4).MayBeMissing(),
                              record::Member("reward5", &RowData::reward5).MayBeMissing(),
                              record::Member("reward6", &RowData::reward6).MayBeMissing(),
                              record::Member("reward7", &RowData::reward7).MayBeMissing(),
                              record::Member("reward8", &RowData::reward8).MayBeMissing(),
                              record::Member("reward9", &RowData::reward9).MayBeMissing(),
                              record::Member("reward10", &RowData::reward10).MayBeMissing(),
                              record::Member("reward11", &RowData::reward11).MayBeMissing(),
                              record::Member("reward12", &RowData::reward12).MayBeMissing(),
                              record::Member("reward13", &RowData::reward13).MayBeMissing(),
                              record::Member("reward14", &RowData::reward14).MayBeMissing(),
                              record::Member("reward15", &RowData::reward15).MayBeMissing());
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_AttendancyInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_AttendancyInfo>;

/// The rows of the attendance calendars of 15 days, in file order. Set once by the static data loader,
/// read-only afterwards; lookups go through GameDataManager.
class SD_AttendancyInfo : public StaticTable<sd_schema::SD_AttendancyInfo> {};

}  // namespace plumvale
