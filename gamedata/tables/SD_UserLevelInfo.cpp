// The static table SD_UserLevelInfo: stored form of its rows.
#include "gamedata/tables/SD_UserLevelInfo.h"

#include "gamedata/tables/StaticTableImpl.h"

namespace plumvale {

template class StaticTable<sd_schema::SD_UserLevelInfo>;

namespace sd_schema {

void to_json(nlohmann::json& j, const SD_UserLevelInfo::RowData& row) { record::WriteJson(j, row); }
void from_json(const nlohmann::json& j, SD_UserLevelInfo::RowData& row) { record::ReadJson(j, row); }

}  // namespace sd_schema

}  // namespace plumvale
