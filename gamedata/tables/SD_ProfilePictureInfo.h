// The static table SD_ProfilePictureInfo (file entry 8).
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

/// The row type and names of the table SD_ProfilePictureInfo.
struct SD_ProfilePictureInfo {
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Profile picture id.
        const std::string& Id() const { return id; }
        /// Name (term).
        const std::string& Name() const { return name; }
        /// Second line (term).
        const std::string& SubName() const { return subname; }
        /// Description (term).
        const std::string& Desc() const { return desc; }
        /// Picture in the hexagon frame.
        const std::string& ImgHexagon() const { return imghexagon; }
        /// Picture as an item card.
        const std::string& ImgItem() const { return imgitem; }
        /// Rank mark lit (1 to 3; others light none).
        std::int32_t Rank() const { return rank; }

        /// `imghexagon` as stored.
        const std::string& GetPath_HexagonImage() const { return imghexagon; }
        /// `imgitem` as stored.
        const std::string& GetPath_ItemImage() const { return imgitem; }

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::string id;
        std::string name;
        std::string subname;
        std::string desc;
        std::string imghexagon;
        std::string imgitem;
        std::int32_t rank = 0;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("id", &RowData::id), record::Member("name", &RowData::name),
                              record::Member("subname", &RowData::subname), record::Member("desc", &RowData::desc),
                              record::Member("imghexagon", &RowData::imghexagon),
                              record::Member("imgitem", &RowData::imgitem), record::Member("rank", &RowData::rank));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_ProfilePictureInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_ProfilePictureInfo>;

/// The rows of the profile pictures a player can choose, in file order. Set once by the static data
/// loader, read-only afterwards; lookups go through GameDataManager.
class SD_ProfilePictureInfo : public StaticTable<sd_schema::SD_ProfilePictureInfo> {};

}  // namespace plumvale
