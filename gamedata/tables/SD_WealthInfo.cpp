// The static table SD_WealthInfo: stored form of its rows.
#include "gamedata/tables/SD_WealthInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

// Sets the wealth rows, either directly or from JSON, and converts single rows in both directions.
void SD_WealthInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

// Read finishes before SetCollection is entered, so when it throws, no load line is written and
// the earlier rows stay.
void SD_WealthInfo::SetCollectionFromJson(const nlohmann::json& rows) { SetCollection(SheetRows<RowData>::Read(rows)); }

void to_json(nlohmann::json& j, const SD_WealthInfo::RowData& row) {
    // The keys here and in from_json must match letter for letter, or a written row can't be read
    // back; wealthtype and pricetype are stored as 32-bit numbers.
    j = nlohmann::json{
        {"wealthtype", static_cast<std::int32_t>(row.wealthtype)},
        {"name", row.name},
        {"desc", row.desc},
        {"icon", row.icon},
        {"pricetype", static_cast<std::int32_t>(row.pricetype)},
        {"price", row.price},
        {"grade", row.grade},
    };
}

void from_json(const nlohmann::json& j, SD_WealthInfo::RowData& row) {
    // The target changes only in the last statement, so a throw halfway, say at "price", leaves
    // its old wealthtype and name in place.
    SD_WealthInfo::RowData read;
    strict_json::ReadField(j, "wealthtype", read.wealthtype);
    strict_json::ReadField(j, "name", read.name);
    strict_json::ReadField(j, "desc", read.desc);
    strict_json::ReadField(j, "icon", read.icon);
    strict_json::ReadField(j, "pricetype", read.pricetype);
    strict_json::ReadField(j, "price", read.price);
    strict_json::ReadField(j, "grade", read.grade);
    row = std::move(read);
}

}  // namespace plumvale
