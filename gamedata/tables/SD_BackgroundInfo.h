// The static table SD_BackgroundInfo (file entry 23).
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

/// The row type and names of the table SD_BackgroundInfo.
struct SD_BackgroundInfo {
    /// How a background is obtained.
    enum class LockType : std::int32_t {
        None = 0,
        Event = 1,
        Achievement = 2,
        Shop = 3,
    };

    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Background id.
        const std::string& Id() const { return id; }
        /// Name (term).
        const std::string& Name() const { return name; }
        /// Description (term).
        const std::string& Desc() const { return desc; }
        /// Icon as a goods item.
        const std::string& Icon() const { return icon; }
        /// Image in the background menu.
        const std::string& Thumbnail() const { return thumbnail; }
        /// Full lobby image; empty leaves the lobby image unchanged.
        const std::string& Background() const { return background; }
        /// How the background is obtained.
        SD_BackgroundInfo::LockType LockType() const { return locktype; }
        /// Rarity grade.
        std::int32_t Grade() const { return grade; }

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::string id;
        std::string name;
        std::string desc;
        std::string icon;
        std::string thumbnail;
        std::string background;
        SD_BackgroundInfo::LockType locktype{};
        std::int32_t grade = 0;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("id", &RowData::id), record::Member("name", &RowData::name),
                              record::Member("desc", &RowData::desc), record::Member("icon", &RowData::icon),
                              record::Member("thumbnail", &RowData::thumbnail),
                              record::Member("background", &RowData::background),
                              record::Member("locktype", &RowData::locktype), record::Member("grade", &RowData::grade));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_BackgroundInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_BackgroundInfo>;

/// The rows of the lobby backgrounds, in file order. Set once by the static data loader, read-only
/// afterwards; lookups go through GameDataManager.
class SD_BackgroundInfo : public StaticTable<sd_schema::SD_BackgroundInfo> {};

}  // namespace plumvale
