// The static table SD_VillageInfo: stored form of its rows.
#include "gamedata/tables/SD_VillageInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

// Stores the village rows and maps a row to a JSON object and back. JSON input is parsed
// completely before this method runs, so a row that fails to read leaves the stored list as it was
// and logs nothing.
void SD_VillageInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_VillageInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_VillageInfo::RowData& row) {
    // The stage type is cast to its number, while the two stage lists become arrays in the same
    // order.
    j = nlohmann::json{
        {"id", row.id},
        {"type", static_cast<std::int32_t>(row.type)},
        {"number", row.number},
        {"name", row.name},
        {"prefab", row.prefab},
        {"normalstage", row.normalstage},
        {"hardstage", row.hardstage},
    };
}

void from_json(const nlohmann::json& j, SD_VillageInfo::RowData& row) {
    // No key may be missing, so a village with no hard stages needs an empty array under
    // "hardstage".
    SD_VillageInfo::RowData read;
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadField(j, "type", read.type);
    strict_json::ReadField(j, "number", read.number);
    strict_json::ReadField(j, "name", read.name);
    strict_json::ReadField(j, "prefab", read.prefab);
    strict_json::ReadField(j, "normalstage", read.normalstage);
    strict_json::ReadField(j, "hardstage", read.hardstage);
    row = std::move(read);
}

}  // namespace plumvale
