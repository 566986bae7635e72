// The static table SD_GachaItem: stored form of its rows.
#include "gamedata/tables/SD_GachaItem.h"

#include "core/StrictJson.h"

namespace plumvale {

// Turns JSON into gacha price rows and back; a load parses all the rows first and then moves them
// into datas.
void SD_GachaItem::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_GachaItem::SetCollectionFromJson(const nlohmann::json& rows) { SetCollection(SheetRows<RowData>::Read(rows)); }

void to_json(nlohmann::json& j, const SD_GachaItem::RowData& row) {
    // Both enums are written as their 32-bit numbers, not as names.
    j = nlohmann::json{
        {"id", row.id},
        {"type", static_cast<std::int32_t>(row.type)},
        {"pricetype", static_cast<std::int32_t>(row.pricetype)},
        {"price", row.price},
    };
}

void from_json(const nlohmann::json& j, SD_GachaItem::RowData& row) {
    // Fields go into a local first, so a throw halfway leaves the caller's row as it was.
    SD_GachaItem::RowData read;
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadField(j, "type", read.type);
    strict_json::ReadField(j, "pricetype", read.pricetype);
    strict_json::ReadField(j, "price", read.price);
    row = std::move(read);
}

}  // namespace plumvale
