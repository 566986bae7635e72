// The static table SD_CostumeInfo (file entry 5).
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
#include "gamedata/tables/StaticTable.h"

namespace plumvale {

namespace sd_schema {

/// The row type and names of the table SD_CostumeInfo.
struct SD_CostumeInfo {
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Costume id.
        const std::string& Id() const { return id; }
        /// Name (term).
        const std::string& Name() const { return name; }
        /// Description (term).
        const std::string& Desc() const { return desc; }
        /// Costume image address.
        const std::string& Icon() const { return icon; }
        /// Currency of the price.
        GoodsInfo::GoodsType PriceType() const { return pricetype; }
        /// Price in that currency.
        std::int32_t Price() const { return price; }
        /// Id of the character that wears it.
        const std::string& Cid() const { return cid; }
        /// Skeleton skin; "Basic" marks the default costume.
        const std::string& SkinName() const { return skinname; }
        /// Compensation shown for a duplicate from the star-candy draw.
        std::int32_t Exchange() const { return exchange; }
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
        GoodsInfo::GoodsType pricetype{};
        std::int32_t price = 0;
        std::string cid;
        std::string skinname;
        std::int32_t exchange = 0;
        std::int32_t grade = 0;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("id", &RowData::id), record::Member("name", &RowData::name),
                              record::Member("desc", &RowData::desc), record::Member("icon", &RowData::icon),
                              record::Member("pricetype", &RowData::pricetype),
                              record::Member("price", &RowData::price), record::Member("cid", &RowData::cid),
                              record::Member("skinname", &RowData::skinname),
                              record::Member("exchange", &RowData::exchange), record::Member("grade", &RowData::grade));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_CostumeInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_CostumeInfo>;

/// The rows of one row per costume, in file order. Set once by the static data loader, read-only
/// afterwards; lookups go through GameDataManager.
class SD_CostumeInfo : public StaticTable<sd_schema::SD_CostumeInfo> {};

}  // namespace plumvale
