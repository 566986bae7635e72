// The static table SD_MazeStageInfo (file entry 21).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/tables/SheetData.h"
#include "gamedata/definitions/GoodsData.h"

namespace plumvale {

/// The rows of one row per maze floor, in file order. Set once by the static data loader, read-only
/// afterwards; lookups go through GameDataManager.
class SD_MazeStageInfo : public SheetData {
public:
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Weights: entry k is drawn in proportion to its weight and gives 4 + k monsters.
        class Probalitity {
        public:
            std::vector<float> list;
        };

        /// Floor number.
        std::int32_t Stage() const { return stage; }
        /// Recommended combat power.
        std::int64_t Combat() const { return combat; }
        /// Reward of the floor; none when absent.
        const GoodsInfo::GoodsData* Reward() const { return reward ? &*reward : nullptr; }
        /// Reward of a special floor; none when absent.
        const GoodsInfo::GoodsData* Specialreward() const { return specialreward ? &*specialreward : nullptr; }
        /// Weights of the monster counts 4, 5, ....
        const SD_MazeStageInfo::RowData::Probalitity& Probability() const { return probability; }

        /// Stored form: an object with the field names as keys. `from_json` is strict:
        /// a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::int32_t stage = 0;
        std::int64_t combat = 0;
        std::optional<GoodsInfo::GoodsData> reward;
        std::optional<GoodsInfo::GoodsData> specialreward;
        SD_MazeStageInfo::RowData::Probalitity probability;
    };

    static constexpr std::string_view kRowTypeName = "SD_MazeStageInfo.RowData";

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

void to_json(nlohmann::json& j, const SD_MazeStageInfo::RowData::Probalitity& probability);
void from_json(const nlohmann::json& j, SD_MazeStageInfo::RowData::Probalitity& probability);

}  // namespace plumvale
