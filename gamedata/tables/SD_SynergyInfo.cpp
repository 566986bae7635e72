// The static table SD_SynergyInfo: stored form of its rows.
#include "gamedata/tables/SD_SynergyInfo.h"

#include "gamedata/tables/StaticTableImpl.h"

namespace plumvale {

template class StaticTable<sd_schema::SD_SynergyInfo>;

namespace sd_schema {

void to_json(nlohmann::json& j, const SD_SynergyInfo::RowData& row) { record::WriteJson(j, row); }
void from_json(const nlohmann::json& j, SD_SynergyInfo::RowData& row) { record::ReadJson(j, row); }

}  // namespace sd_schema

}  // namespace plumvale
