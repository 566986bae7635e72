// The static table SD_MazeLineUpInfo: stored form of its rows.
#include "gamedata/tables/SD_MazeLineUpInfo.h"

#include "gamedata/tables/StaticTableImpl.h"

namespace plumvale {

// Instantiates the table's StaticTable here, matching the extern template declaration in the
// header, and gives the row and its two nested types their JSON form from their RecordFields
// lists.
template class StaticTable<sd_schema::SD_MazeLineUpInfo>;

namespace sd_schema {

using Row = SD_MazeLineUpInfo::RowData;

void to_json(nlohmann::json& j, const Row& row) { record::WriteJson(j, row); }
void from_json(const nlohmann::json& j, Row& row) { record::ReadJson(j, row); }
// Monsters sit two levels down in a row: group, then monsters, then objects with id and rank.
void to_json(nlohmann::json& j, const Row::MazeMonterData& monster) { record::WriteJson(j, monster); }
void from_json(const nlohmann::json& j, Row::MazeMonterData& monster) { record::ReadJson(j, monster); }
void to_json(nlohmann::json& j, const Row::GroupData& group) { record::WriteJson(j, group); }
void from_json(const nlohmann::json& j, Row::GroupData& group) { record::ReadJson(j, group); }

}  // namespace sd_schema

}  // namespace plumvale
