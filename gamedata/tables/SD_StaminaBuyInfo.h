// The static table SD_StaminaBuyInfo (file entry 9).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"
#include "gamedata/tables/StaticTable.h"

namespace plumvale {

namespace sd_schema {

/// The row type and names of the table SD_StaminaBuyInfo.
struct SD_StaminaBuyInfo {
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Player level.
        std::int32_t Level() const { return level; }
        /// Purchases allowed per day.
        std::int32_t Count() const { return count; }
        /// Diamond price of purchase n of the day, from 0.
        const std::vector<std::int32_t>& Price() const { return price; }

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::int32_t level = 0;
        std::int32_t count = 0;
        std::vector<std::int32_t> price;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("level", &RowData::level), record::Member("count", &RowData::count),
                              record::Member("price", &RowData::price));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_StaminaBuyInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_StaminaBuyInfo>;

/// The rows of stamina purchase prices, one row per player level, in file order. Set once by the static
/// data loader, read-only afterwards; lookups go through GameDataManager.
class SD_StaminaBuyInfo : public StaticTable<sd_schema::SD_StaminaBuyInfo> {};

}  // namespace plumvale
