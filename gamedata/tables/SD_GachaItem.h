// The static table SD_GachaItem (file entry 2).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"
#include "gamedata/definitions/GoodsType.h"
#include "gamedata/tables/GachaType.h"
#include "gamedata/tables/StaticTable.h"

namespace plumvale {

namespace sd_schema {

/// The row type and names of the table SD_GachaItem.
struct SD_GachaItem {
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Gacha id sent with the draw request.
        const std::string& Id() const { return id; }
        /// Character or StarCandy.
        GachaType Type() const { return type; }
        /// Currency of the price.
        GoodsInfo::GoodsType PriceType() const { return pricetype; }
        /// Price of one use.
        std::int32_t Price() const { return price; }

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::string id;
        GachaType type{};
        GoodsInfo::GoodsType pricetype{};
        std::int32_t price = 0;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("id", &RowData::id), record::Member("type", &RowData::type),
                              record::Member("pricetype", &RowData::pricetype),
                              record::Member("price", &RowData::price));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_GachaItem.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_GachaItem>;

/// The rows of the draw options, one row per option and price, in file order. Set once by the static
/// data loader, read-only afterwards; lookups go through GameDataManager.
class SD_GachaItem : public StaticTable<sd_schema::SD_GachaItem> {};

}  // namespace plumvale
