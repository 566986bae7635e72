// The static table SD_GiftInfo: stored form of its rows.
#include "gamedata/tables/SD_GiftInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

// Loads gift rows from JSON and writes them back as objects of four text fields.
void SD_GiftInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

// Read finishes before SetCollection starts, so if it throws, nothing is logged and datas keeps
// what it had.
void SD_GiftInfo::SetCollectionFromJson(const nlohmann::json& rows) { SetCollection(SheetRows<RowData>::Read(rows)); }

void to_json(nlohmann::json& j, const SD_GiftInfo::RowData& row) {
    j = nlohmann::json{
        {"id", row.id},
        {"icon", row.icon},
        {"name", row.name},
        {"desc", row.desc},
    };
}

void from_json(const nlohmann::json& j, SD_GiftInfo::RowData& row) {
    SD_GiftInfo::RowData read;
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadField(j, "icon", read.icon);
    strict_json::ReadField(j, "name", read.name);
    strict_json::ReadField(j, "desc", read.desc);
    // Reached only when all four reads succeed; a failed one leaves row untouched.
    row = std::move(read);
}

}  // namespace plumvale
