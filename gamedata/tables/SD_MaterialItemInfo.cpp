// The static table SD_MaterialItemInfo: stored form of its rows.
#include "gamedata/tables/SD_MaterialItemInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

// Moves material item rows between JSON and memory. Loading parses the sheet, then hands the rows
// to datas. to_json and from_json must agree on the seven keys: one renamed on a single side makes
// rows written here unreadable here.
void SD_MaterialItemInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_MaterialItemInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_MaterialItemInfo::RowData& row) {
    // pricetype is cast to its number, while price and grade go out as they are.
    j = nlohmann::json{
        {"id", row.id},
        {"name", row.name},
        {"desc", row.desc},
        {"icon", row.icon},
        {"pricetype", static_cast<std::int32_t>(row.pricetype)},
        {"price", row.price},
        {"grade", row.grade},
    };
}

void from_json(const nlohmann::json& j, SD_MaterialItemInfo::RowData& row) {
    // Starts from a fresh row, so no old value survives a successful read.
    SD_MaterialItemInfo::RowData read;
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadField(j, "name", read.name);
    strict_json::ReadField(j, "desc", read.desc);
    strict_json::ReadField(j, "icon", read.icon);
    strict_json::ReadField(j, "pricetype", read.pricetype);
    strict_json::ReadField(j, "price", read.price);
    strict_json::ReadField(j, "grade", read.grade);
    row = std::move(read);
}

}  // namespace plumvale
