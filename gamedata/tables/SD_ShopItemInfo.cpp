// The static table SD_ShopItemInfo: stored form of its rows.
#include "gamedata/tables/SD_ShopItemInfo.h"

#include "gamedata/tables/StaticTableImpl.h"

namespace plumvale {

template class StaticTable<sd_schema::SD_ShopItemInfo>;

namespace sd_schema {

void to_json(nlohmann::json& j, const SD_ShopItemInfo::RowData& row) { record::WriteJson(j, row); }
void from_json(const nlohmann::json& j, SD_ShopItemInfo::RowData& row) { record::ReadJson(j, row); }

}  // namespace sd_schema

std::optional<GoodsInfo::GoodsDataWithType> SD_ShopItemInfo::RowData::GetItemList() const {
    if (!goods) return std::nullopt;
    return GoodsInfo::GoodsDataWithType(*goods);
}

}  // namespace plumvale
