// The static table SD_UserLevelInfo: stored form of its rows.
#include "gamedata/tables/SD_UserLevelInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

void SD_UserLevelInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_UserLevelInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_UserLevelInfo::RowData& row) {
    j = nlohmann::json{
        {"level", row.level}, {"requireexp", row.requireexp}, {"maxsp", row.maxsp},
        {"cost", row.cost},   {"rerollcost", row.rerollcost},
    };
}

void from_json(const nlohmann::json& j, SD_UserLevelInfo::RowData& row) {
    SD_UserLevelInfo::RowData read;
    strict_json::ReadField(j, "level", read.level);
    strict_json::ReadField(j, "requireexp", read.requireexp);
    strict_json::ReadField(j, "maxsp", read.maxsp);
    strict_json::ReadField(j, "cost", read.cost);
    strict_json::ReadField(j, "rerollcost", read.rerollcost);
    row = std::move(read);
}

}  // namespace plumvale
