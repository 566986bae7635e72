// The static table SD_MazeLineUpInfo (file entry 19).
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

/// The row type and names of the table SD_MazeLineUpInfo.
struct SD_MazeLineUpInfo {
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// One monster of a group.
        class MazeMonterData {
        public:
            std::string id;  ///< character id
            std::int32_t rank = 0;

            friend void to_json(nlohmann::json& j, const MazeMonterData& monster);
            friend void from_json(const nlohmann::json& j, MazeMonterData& monster);
            friend constexpr auto RecordFields(const MazeMonterData*) {
                return std::tuple(record::Member("id", &MazeMonterData::id),
                                  record::Member("rank", &MazeMonterData::rank));
            }
        };
        /// The monsters one slot of a line-up draws from.
        class GroupData {
        public:
            std::vector<MazeMonterData> monsters;

            friend void to_json(nlohmann::json& j, const GroupData& group);
            friend void from_json(const nlohmann::json& j, GroupData& group);
            friend constexpr auto RecordFields(const GroupData*) {
                return std::tuple(record::Member("monsters", &GroupData::monsters));
            }
        };

        /// Floor number.
        std::int32_t Stage() const { return stage; }
        /// Monster count of the line-up this row belongs to.
        std::int32_t Count() const { return count; }
        /// Number of the row within its line-up; not read by the generation.
        std::int32_t Index() const { return index; }
        /// The monsters of this slot.
        const SD_MazeLineUpInfo::RowData::GroupData& Group() const { return group; }

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::int32_t stage = 0;
        std::int32_t count = 0;
        std::int32_t index = 0;
        SD_MazeLineUpInfo::RowData::GroupData group;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("stage", &RowData::stage), record::Member("count", &RowData::count),
                              record::Member("index", &RowData::index), record::Member("group", &RowData::group));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_MazeLineUpInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_MazeLineUpInfo>;

/// The rows of the monster groups of the maze; the rows of one floor and count make up its line-up, in
/// file order. Set once by the static data loader, read-only afterwards; lookups go through
/// GameDataManager.
class SD_MazeLineUpInfo : public StaticTable<sd_schema::SD_MazeLineUpInfo> {};

}  // namespace plumvale
