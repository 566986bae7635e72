// The static table SD_MazeStageInfo: stored form of its rows.
#include "gamedata/tables/SD_MazeStageInfo.h"

#include "gamedata/tables/StaticTableImpl.h"

namespace plumvale {

template class StaticTable<sd_schema::SD_MazeStageInfo>;

namespace sd_schema {

using Row = SD_MazeStageInfo::RowData;

void to_json(nlohmann::json& j, const Row& row) { record::WriteJson(j, row); }
void from_json(const nlohmann::json& j, Row& row) { record::ReadJson(j, row); }
void to_json(nlohmann::json& j, const Row::Probalitity& probability) { record::WriteJson(j, probability); }
void from_json(const nlohmann::json& j, Row::Probalitity& probability) { record::ReadJson(j, probability); }

}  // namespace sd_schema

}  // namespace plumvale
