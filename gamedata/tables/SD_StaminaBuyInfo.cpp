// The static table SD_StaminaBuyInfo: stored form of its rows.
#include "gamedata/tables/SD_StaminaBuyInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

// Takes in the stamina price rows and maps single rows to and from JSON objects; the JSON route
// parses the entire list first and then joins the direct route here, where the load line is logged
// before the rows are stored.
void SD_StaminaBuyInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_StaminaBuyInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_StaminaBuyInfo::RowData& row) {
    j = nlohmann::json{
        {"level", row.level},
        {"count", row.count},
        {"price", row.price},
    };
}

void from_json(const nlohmann::json& j, SD_StaminaBuyInfo::RowData& row) {
    // Filling a local row first leaves the caller's row untouched when a field throws.
    SD_StaminaBuyInfo::RowData read;
    strict_json::ReadField(j, "level", read.level);
    strict_json::ReadField(j, "count", read.count);
    strict_json::ReadField(j, "price", read.price);
    row = std::move(read);
}

}  // namespace plumvale
