// The streamed videos table and its asset form.
#include "gamedata/tables/SD_VideoList.h"

#include "gamedata/tables/StaticTableImpl.h"

namespace plumvale {

// Instantiates the table's base-class code, which the header declares extern, and converts both
// single rows and the whole asset to and from JSON.
template class StaticTable<sd_schema::SD_VideoList>;

namespace sd_schema {

void to_json(nlohmann::json& j, const SD_VideoList::RowData& row) { record::WriteJson(j, row); }
void from_json(const nlohmann::json& j, SD_VideoList::RowData& row) { record::ReadJson(j, row); }

}  // namespace sd_schema

// A list that was never set writes an empty array, so reading it back gives a set but empty list.
void to_json(nlohmann::json& j, const SD_VideoList& list) { j = nlohmann::json{{"datas", list.RowsToJson()}}; }

void from_json(const nlohmann::json& j, SD_VideoList& list) {
    // Parsed apart from the list, so a throw keeps the rows it already had.
    std::vector<SD_VideoList::RowData> rows;
    strict_json::ReadField(j, "datas", rows);
    list.datas.Set(std::move(rows));
}

}  // namespace plumvale
