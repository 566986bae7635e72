// The static table SD_ShopItemInfo (file entry 12).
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
#include "gamedata/definitions/GoodsDataWithType.h"
#include "gamedata/tables/StaticTable.h"

namespace plumvale {

namespace sd_schema {

/// The row type and names of the table SD_ShopItemInfo.
struct SD_ShopItemInfo {
    /// Price currencies, with the values and names of GoodsType.
    enum class PriceType : std::int32_t {
        Gold = 0,
        Diamond = 1,
        StarCandy = 7,
        MazeCoin = 8,
        Mileage = 9,
    };

    /// The shop tabs.
    enum class Category : std::int32_t {
        GrowthShop = 0,
        WealthShop = 1,
        MazeCoinShop = 2,
        StarCandyShop = 3,
        MileageShop = 4,
        None = 5,
    };

    /// Kind of content; Normal for an ordinary product.
    enum class Content_Type : std::int32_t {
        Normal = 0,
    };

    /// When a product's purchase count starts again.
    enum class Refill_Type : std::int32_t {
        Daily = 0,
        Weekly = 1,
        Monthly = 2,
        OneTime = 3,
        Infinity = 4,
        None = 5,
    };

    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Product id.
        const std::string& Id() const { return id; }
        /// Name (term).
        const std::string& Name() const { return name; }
        /// Description (term).
        const std::string& Desc() const { return desc; }
        /// Product image.
        const std::string& Icon() const { return icon; }
        /// Currency of the price.
        SD_ShopItemInfo::PriceType PriceType() const { return pricetype; }
        /// Price as decimal text (a 64-bit integer).
        const std::string& Price() const { return price; }
        /// The shop tab.
        SD_ShopItemInfo::Category Category() const { return category; }
        /// Kind of content; no screen reads it.
        SD_ShopItemInfo::Content_Type ContentType() const { return contenttype; }
        /// Purchases allowed per refill period.
        std::int32_t MaxStock() const { return maxstock; }
        /// When the purchase count starts again.
        SD_ShopItemInfo::Refill_Type RefillType() const { return refilltype; }
        /// What one purchase gives; none when absent.
        const GoodsInfo::GoodsData* Goods() const { return goods ? &*goods : nullptr; }
        /// Not read by any screen.
        const std::string& GachaId() const { return gachaid; }

        /// The flat item list of `goods`; none when the row has no goods.
        std::optional<GoodsInfo::GoodsDataWithType> GetItemList() const;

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
        SD_ShopItemInfo::PriceType pricetype{};
        std::string price;
        SD_ShopItemInfo::Category category{};
        SD_ShopItemInfo::Content_Type contenttype{};
        std::int32_t maxstock = 0;
        SD_ShopItemInfo::Refill_Type refilltype{};
        std::optional<GoodsInfo::GoodsData> goods;
        std::string gachaid;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(
                record::Member("id", &RowData::id), record::Member("name", &RowData::name),
                record::Member("desc", &RowData::desc), record::Member("icon", &RowData::icon),
                record::Member("pricetype", &RowData::pricetype), record::Member("price", &RowData::price),
                record::Member("category", &RowData::category), record::Member("contenttype", &RowData::contenttype),
                record::Member("maxstock", &RowData::maxstock), record::Member("refilltype", &RowData::refilltype),
                record::Member("goods", &RowData::goods).MayBeMissing(), record::Member("gachaid", &RowData::gachaid));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_ShopItemInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_ShopItemInfo>;

/// The rows of the products of the in-game-currency shop tabs, in file order. Set once by the static
/// data loader, read-only afterwards; lookups go through GameDataManager.
class SD_ShopItemInfo : public StaticTable<sd_schema::SD_ShopItemInfo> {};

}  // namespace plumvale
