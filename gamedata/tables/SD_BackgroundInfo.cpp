// The static table SD_BackgroundInfo: stored form of its rows.
#include "gamedata/tables/SD_BackgroundInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

// Fills the background table and maps its rows to and from JSON objects. Raw JSON becomes a
// complete row list first, and that list then passes through SetCollection, the step that logs and
// stores it. Field names in the two conversions must stay in step, or written rows could not be
// read back.
void SD_BackgroundInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_BackgroundInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_BackgroundInfo::RowData& row) {
    // The lock type is stored as its number, so Shop is written as 3; renumbering the enum would
    // change the meaning of stored rows.
    j = nlohmann::json{
        {"id", row.id},
        {"name", row.name},
        {"desc", row.desc},
        {"icon", row.icon},
        {"thumbnail", row.thumbnail},
        {"background", row.background},
        {"locktype", static_cast<std::int32_t>(row.locktype)},
        {"grade", row.grade},
    };
}

void from_json(const nlohmann::json& j, SD_BackgroundInfo::RowData& row) {
    SD_BackgroundInfo::RowData read;
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadField(j, "name", read.name);
    strict_json::ReadField(j, "desc", read.desc);
    strict_json::ReadField(j, "icon", read.icon);
    strict_json::ReadField(j, "thumbnail", read.thumbnail);
    strict_json::ReadField(j, "background", read.background);
    strict_json::ReadField(j, "locktype", read.locktype);
    strict_json::ReadField(j, "grade", read.grade);
    row = std::move(read);
}

}  // namespace plumvale
