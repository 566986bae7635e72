// The static table SD_MazeLineUpInfo (file entry 19).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/tables/SheetData.h"

namespace plumvale {

/// The rows of the monster groups of the maze; the rows of one floor and count make up its line-up, in
/// file order. Set once by the static data loader, read-only afterwards; lookups go through
/// GameDataManager.
class SD_MazeLineUpInfo : public SheetData {
public:
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// One monster of a group.
        class MazeMonterData {
        public:
            std::string id;  ///< character id
            std::int32_t rank = 0;
        };
        /// The monsters one slot of a line-up draws from.
        class GroupData {
        public:
            std::vector<MazeMonterData> monsters;
        };

        /// Floor number.
        std::int32_t Stage() const { return stage; }
        /// Monster count of the line-up this row belongs to.
        std::int32_t Count() const { return count; }
        /// Number of the row within its line-up; not read by the generation.
        std::int32_t Index() const { return index; }
        /// The monsters of this slot.
        const SD_MazeLineUpInfo::RowData::GroupData& Group() const { return group; }

        /// Stored form: an object with the field names as keys. `from_json` is strict:
        /// a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::int32_t stage = 0;
        std::int32_t count = 0;
        std::int32_t index = 0;
        SD_MazeLineUpInfo::RowData::GroupData group;
    };

    static constexpr std::string_view kRowTypeName = "SD_MazeLineUpInfo.RowData";

    /// The row list itself, in file order; none until the table is loaded.
    const std::vector<RowData>* Datas() const { return datas.Get(); }
    /// Logs "<name> Load Complete", then stores `rows` (any list, an empty one included).
    virtual void SetCollection(std::vector<RowData> rows);

    std::string_view RowTypeName() const override { return kRowTypeName; }
    bool HasDatas() const override { return datas.Has(); }
    std::size_t RowCount() const override { return datas.Count(); }
    void SetCollectionFromJson(const nlohmann::json& rows) override;
    nlohmann::json RowsToJson() const override { return datas.ToJson(); }

private:
    SheetRows<RowData> datas;
};

void to_json(nlohmann::json& j, const SD_MazeLineUpInfo::RowData::MazeMonterData& monster);
void from_json(const nlohmann::json& j, SD_MazeLineUpInfo::RowData::MazeMonterData& monster);
void to_json(nlohmann::json& j, const SD_MazeLineUpInfo::RowData::GroupData& group);
void from_json(const nlohmann::json& j, SD_MazeLineUpInfo::RowData::GroupData& group);

}  // namespace plumvale
