// The static table SD_MazeStageInfo: stored form of its rows.
#include "gamedata/tables/SD_MazeStageInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

void SD_MazeStageInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_MazeStageInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_MazeStageInfo::RowData& row) {
    j = nlohmann::json{
        {"stage", row.stage},
        {"combat", row.combat},
        {"reward", strict_json::OptionalToJson(row.reward)},
        {"specialreward", strict_json::OptionalToJson(row.specialreward)},
        {"probability", row.probability},
    };
}

void from_json(const nlohmann::json& j, SD_MazeStageInfo::RowData& row) {
    SD_MazeStageInfo::RowData read;
    strict_json::ReadField(j, "stage", read.stage);
    strict_json::ReadField(j, "combat", read.combat);
    strict_json::ReadOptionalField(j, "reward", read.reward);
    strict_json::ReadOptionalField(j, "specialreward", read.specialreward);
    strict_json::ReadField(j, "probability", read.probability);
    row = std::move(read);
}

void to_json(nlohmann::json& j, const SD_MazeStageInfo::RowData::Probalitity& probability) {
    j = nlohmann::json{{"list", probability.list}};
}
void from_json(const nlohmann::json& j, SD_MazeStageInfo::RowData::Probalitity& probability) {
    strict_json::ReadField(j, "list", probability.list);
}

}  // namespace plumvale
