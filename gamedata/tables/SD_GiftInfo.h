// The static table SD_GiftInfo (file entry 6).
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

/// The row type and names of the table SD_GiftInfo.
struct SD_GiftInfo {
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Gift id.
        const std::string& Id() const { return id; }
        /// Icon address.
        const std::string& Icon() const { return icon; }
        /// Name (term).
        const std::string& Name() const { return name; }
        /// Description (term).
        const std::string& Desc() const { return desc; }

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::string id;
        std::string icon;
        std::string name;
        std::string desc;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("id", &RowData::id), record::Member("icon", &RowData::icon),
                              record::Member("name", &RowData::name), record::Member("desc", &RowData::desc));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_GiftInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_GiftInfo>;

/// The rows of the affinity gifts, in file order. Set once by the static data loader, read-only
/// afterwards; lookups go through GameDataManager.
class SD_GiftInfo : public StaticTable<sd_schema::SD_GiftInfo> {};

}  // namespace plumvale
