// The static table SD_ShopItemInfo: stored form of its rows.
#include "gamedata/tables/SD_ShopItemInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

void SD_ShopItemInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_ShopItemInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_ShopItemInfo::RowData& row) {
    j = nlohmann::json{
        {"id", row.id},
        {"name", row.name},
        {"desc", row.desc},
        {"icon", row.icon},
        {"pricetype", static_cast<std::int32_t>(row.pricetype)},
        {"price", row.price},
        {"category", static_cast<std::int32_t>(row.category)},
        {"contenttype", static_cast<std::int32_t>(row.contenttype)},
        {"maxstock", row.maxstock},
        {"refilltype", static_cast<std::int32_t>(row.refilltype)},
        {"goods", strict_json::OptionalToJson(row.goods)},
        {"gachaid", row.gachaid},
    };
}

void from_json(const nlohmann::json& j, SD_ShopItemInfo::RowData& row) {
    SD_ShopItemInfo::RowData read;
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadField(j, "name", read.name);
    strict_json::ReadField(j, "desc", read.desc);
    strict_json::ReadField(j, "icon", read.icon);
    strict_json::ReadField(j, "pricetype", read.pricetype);
    strict_json::ReadField(j, "price", read.price);
    strict_json::ReadField(j, "category", read.category);
    strict_json::ReadField(j, "contenttype", read.contenttype);
    strict_json::ReadField(j, "maxstock", read.maxstock);
    strict_json::ReadField(j, "refilltype", read.refilltype);
    strict_json::ReadOptionalField(j, "goods", read.goods);
    strict_json::ReadField(j, "gachaid", read.gachaid);
    row = std::move(read);
}

std::optional<GoodsInfo::GoodsDataWithType> SD_ShopItemInfo::RowData::GetItemList() const {
    if (!goods) return std::nullopt;
    return GoodsInfo::GoodsDataWithType(*goods);
}

}  // namespace plumvale
