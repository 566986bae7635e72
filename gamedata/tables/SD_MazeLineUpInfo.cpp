// The static table SD_MazeLineUpInfo: stored form of its rows.
#include "gamedata/tables/SD_MazeLineUpInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

void SD_MazeLineUpInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_MazeLineUpInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_MazeLineUpInfo::RowData& row) {
    j = nlohmann::json{
        {"stage", row.stage},
        {"count", row.count},
        {"index", row.index},
        {"group", row.group},
    };
}

void from_json(const nlohmann::json& j, SD_MazeLineUpInfo::RowData& row) {
    SD_MazeLineUpInfo::RowData read;
    strict_json::ReadField(j, "stage", read.stage);
    strict_json::ReadField(j, "count", read.count);
    strict_json::ReadField(j, "index", read.index);
    strict_json::ReadField(j, "group", read.group);
    row = std::move(read);
}

void to_json(nlohmann::json& j, const SD_MazeLineUpInfo::RowData::MazeMonterData& monster) {
    j = nlohmann::json{{"id", monster.id}, {"rank", monster.rank}};
}
void from_json(const nlohmann::json& j, SD_MazeLineUpInfo::RowData::MazeMonterData& monster) {
    strict_json::ReadField(j, "id", monster.id);
    strict_json::ReadField(j, "rank", monster.rank);
}
void to_json(nlohmann::json& j, const SD_MazeLineUpInfo::RowData::GroupData& group) {
    j = nlohmann::json{{"monsters", group.monsters}};
}
void from_json(const nlohmann::json& j, SD_MazeLineUpInfo::RowData::GroupData& group) {
    strict_json::ReadField(j, "monsters", group.monsters);
}

}  // namespace plumvale
