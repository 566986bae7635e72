// The static table SD_AdCenterInfo (file entry 18).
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

/// The row type and names of the table SD_AdCenterInfo.
struct SD_AdCenterInfo {
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Reward of rewarded view 1 of a day; none when absent.
        const GoodsInfo::GoodsData* Reward1() const { return reward1 ? &*reward1 : nullptr; }
        /// Reward of rewarded view 2 of a day; none when absent.
        const GoodsInfo::GoodsData* Reward2() const { return reward2 ? &*reward2 : nullptr; }
        /// Reward of rewarded view 3 of a day; none when absent.
        const GoodsInfo::GoodsData* Reward3() const { return reward3 ? &*reward3 : nullptr; }
        /// Reward of rewarded view 4 of a day; none when absent.
        const GoodsInfo::GoodsData* Reward4() const { return reward4 ? &*reward4 : nullptr; }
        /// Reward of rewarded view 5 of a day; none when absent.
        const GoodsInfo::GoodsData* Reward5() const { return reward5 ? &*reward5 : nullptr; }
        /// Reward of rewarded view 6 of a day; none when absent.
        const GoodsInfo::GoodsData* Reward6() const { return reward6 ? &*reward6 : nullptr; }
        /// Seconds that must pass after a rewarded view before the next one.
        std::int32_t Timer() const { return timer; }

        /// A new list of `reward1` to `reward7` in order, absent bundles (null) included.
        std::vector<const GoodsInfo::GoodsData*> Get_RewardList() const;

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::optional<GoodsInfo::GoodsData> reward1;
        std::optional<GoodsInfo::GoodsData> reward2;
        std::optional<GoodsInfo::GoodsData> reward3;
        std::optional<GoodsInfo::GoodsData> reward4;
        std::optional<GoodsInfo::GoodsData> reward5;
        std::optional<GoodsInfo::GoodsData> reward6;
        std::optional<GoodsInfo::GoodsData> reward7;
        std::int32_t timer = 0;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("reward1", &RowData::reward1).MayBeMissing(),
                              record::Member("reward2", &RowData::reward2).MayBeMissing(),
                              record::Member("reward3", &RowData::reward3).MayBeMissing(),
                              record::Member("reward4", &RowData::reward4).MayBeMissing(),
                              record::Member("reward5", &RowData::reward5).MayBeMissing(),
                              record::Member("reward6", &RowData::reward6).MayBeMissing(),
                              record::Member("reward7", &RowData::reward7).MayBeMissing(),
                              record::Member("timer", &RowData::timer));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_AdCenterInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_AdCenterInfo>;

/// The rows of the advertisement centre; only the first row is used, in file order. Set once by the
/// static data loader, read-only afterwards; lookups go through GameDataManager.
class SD_AdCenterInfo : public StaticTable<sd_schema::SD_AdCenterInfo> {};

}  // namespace plumvale
