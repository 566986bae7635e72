// The static table SD_SynergyInfo (file entry 16).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"
#include "gamedata/definitions/CharacterEnums.h"
#include "gamedata/tables/StaticTable.h"

namespace plumvale {

namespace sd_schema {

/// The row type and names of the table SD_SynergyInfo.
struct SD_SynergyInfo {
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Synergy id.
        const std::string& Id() const { return id; }
        /// The stats listed for that synergy.
        const std::vector<CharacterDatas::Stats>& Types() const { return types; }

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::string id;
        std::vector<CharacterDatas::Stats> types;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("id", &RowData::id), record::Member("types", &RowData::types));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_SynergyInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_SynergyInfo>;

/// The rows of the stats listed per synergy, in file order. Set once by the static data loader, read-
/// only afterwards; lookups go through GameDataManager.
class SD_SynergyInfo : public StaticTable<sd_schema::SD_SynergyInfo> {};

}  // namespace plumvale
