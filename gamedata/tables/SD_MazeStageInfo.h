// The static table SD_MazeStageInfo (file entry 21).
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

/// The row type and names of the table SD_MazeStageInfo.
struct SD_MazeStageInfo {
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Weights: entry k is drawn in proportion to its weight and gives 4 + k monsters.
        class Probalitity {
        public:
            std::vector<float> list;

            friend void to_json(nlohmann::json& j, const Probalitity& probability);
            friend void from_json(const nlohmann::json& j, Probalitity& probability);
            friend constexpr auto RecordFields(const Probalitity*) {
                return std::tuple(record::Member("list", &Probalitity::list));
            }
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

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::int32_t stage = 0;
        std::int64_t combat = 0;
        std::optional<GoodsInfo::GoodsData> reward;
        std::optional<GoodsInfo::GoodsData> specialreward;
        SD_MazeStageInfo::RowData::Probalitity probability;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("stage", &RowData::stage), record::Member("combat", &RowData::combat),
                              record::Member("reward", &RowData::reward).MayBeMissing(),
                              record::Member("specialreward", &RowData::specialreward).MayBeMissing(),
                              record::Member("probability", &RowData::probability));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_MazeStageInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_MazeStageInfo>;

/// The rows of one row per maze floor, in file order. Set once by the static data loader, read-only
/// afterwards; lookups go through GameDataManager.
class SD_MazeStageInfo : public StaticTable<sd_schema::SD_MazeStageInfo> {};

}  // namespace plumvale
