// The static table SD_GachaPage: stored form of its rows.
#include "gamedata/tables/SD_GachaPage.h"

#include "gamedata/tables/StaticTableImpl.h"

namespace plumvale {

template class StaticTable<sd_schema::SD_GachaPage>;

namespace sd_schema {

void to_json(nlohmann::json& j, const SD_GachaPage::RowData& row) { record::WriteJson(j, row); }
void from_json(const nlohmann::json& j, SD_GachaPage::RowData& row) { record::ReadJson(j, row); }

}  // namespace sd_schema

}  // namespace plumvale
