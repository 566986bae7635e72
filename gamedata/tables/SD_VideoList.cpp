// The streamed videos table and its asset form.
#include "gamedata/tables/SD_VideoList.h"

#include "core/StrictJson.h"

namespace plumvale {

void SD_VideoList::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_VideoList::SetCollectionFromJson(const nlohmann::json& rows) { SetCollection(SheetRows<RowData>::Read(rows)); }

void to_json(nlohmann::json& j, const SD_VideoList::RowData& row) {
    j = nlohmann::json{{"path", row.path}, {"url", row.url}};
}

void from_json(const nlohmann::json& j, SD_VideoList::RowData& row) {
    SD_VideoList::RowData read;
    strict_json::ReadField(j, "path", read.path);
    strict_json::ReadField(j, "url", read.url);
    row = std::move(read);
}

void to_json(nlohmann::json& j, const SD_VideoList& list) { j = nlohmann::json{{"datas", list.RowsToJson()}}; }

void from_json(const nlohmann::json& j, SD_VideoList& list) {
    std::vector<SD_VideoList::RowData> rows;
    strict_json::ReadField(j, "datas", rows);
    list.datas.Set(std::move(rows));
}

}  // namespace plumvale
