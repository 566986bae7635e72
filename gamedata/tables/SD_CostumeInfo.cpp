// The static table SD_CostumeInfo: stored form of its rows.
#include "gamedata/tables/SD_CostumeInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

// Loads the costume rows and defines their JSON form. Whether rows arrive as JSON or as a ready
// list, they end in SetCollection, which logs and then moves the list into the table. Each row is
// read field by field into a temporary and handed over only when complete.
void SD_CostumeInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_CostumeInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_CostumeInfo::RowData& row) {
    // The currency enum is written as its integer value, so stored prices depend on those numbers
    // staying fixed. A new field needs an entry here and a read under the same key in from_json.
    j = nlohmann::json{
        {"id", row.id},
        {"name", row.name},
        {"desc", row.desc},
        {"icon", row.icon},
        {"pricetype", static_cast<std::int32_t>(row.pricetype)},
        {"price", row.price},
        {"cid", row.cid},
        {"skinname", row.skinname},
        {"exchange", row.exchange},
        {"grade", row.grade},
    };
}

void from_json(const nlohmann::json& j, SD_CostumeInfo::RowData& row) {
    SD_CostumeInfo::RowData read;
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadField(j, "name", read.name);
    strict_json::ReadField(j, "desc", read.desc);
    strict_json::ReadField(j, "icon", read.icon);
    strict_json::ReadField(j, "pricetype", read.pricetype);
    strict_json::ReadField(j, "price", read.price);
    strict_json::ReadField(j, "cid", read.cid);
    strict_json::ReadField(j, "skinname", read.skinname);
    strict_json::ReadField(j, "exchange", read.exchange);
    strict_json::ReadField(j, "grade", read.grade);
    row = std::move(read);
}

}  // namespace plumvale
