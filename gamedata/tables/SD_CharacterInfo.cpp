// The static table SD_CharacterInfo: stored form of its rows.
#include "gamedata/tables/SD_CharacterInfo.h"

#include "gamedata/tables/StaticTableImpl.h"

namespace plumvale {

// Supplies the character table's compiled template code and its record-based JSON conversions,
// plus a lookup by id that scans the rows in order.
template class StaticTable<sd_schema::SD_CharacterInfo>;

namespace sd_schema {

void to_json(nlohmann::json& j, const SD_CharacterInfo::RowData& row) { record::WriteJson(j, row); }
void from_json(const nlohmann::json& j, SD_CharacterInfo::RowData& row) { record::ReadJson(j, row); }

}  // namespace sd_schema

const SD_CharacterInfo::RowData* SD_CharacterInfo::GetCharacter(std::string_view id) const {
    const auto* rows = Datas();
    if (rows == nullptr) return nullptr;
    for (const auto& row : *rows) {
        // The loop variable is a reference, so the returned address points into the table's own
        // list and not at a copy that dies here.
        if (row.Id() == id) return &row;
    }
    return nullptr;
}

}  // namespace plumvale
