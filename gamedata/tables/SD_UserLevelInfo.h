// The static table SD_UserLevelInfo (file entry 10).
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

/// The row type and names of the table SD_UserLevelInfo.
struct SD_UserLevelInfo {
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Player level.
        std::int32_t Level() const { return level; }
        /// Experience needed at this level.
        std::int64_t ReqExp() const { return requireexp; }
        /// Stamina cap.
        std::int32_t MaxSp() const { return maxsp; }
        /// In-battle currency a battle starts with.
        std::int32_t Cost() const { return cost; }
        /// Price of renewing the recruiting shop's offers.
        std::int32_t ReRollCost() const { return rerollcost; }

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::int32_t level = 0;
        std::int64_t requireexp = 0;
        std::int32_t maxsp = 0;
        std::int32_t cost = 0;
        std::int32_t rerollcost = 0;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("level", &RowData::level),
                              record::Member("requireexp", &RowData::requireexp),
                              record::Member("maxsp", &RowData::maxsp), record::Member("cost", &RowData::cost),
                              record::Member("rerollcost", &RowData::rerollcost));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_UserLevelInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_UserLevelInfo>;

/// The rows of the player levels in level order; the last row's level is the cap, in file order. Set
/// once by the static data loader, read-only afterwards; lookups go through GameDataManager.
class SD_UserLevelInfo : public StaticTable<sd_schema::SD_UserLevelInfo> {};

}  // namespace plumvale
