// The static table SD_CharacterPieceLevelInfo: stored form of its rows.
#include "gamedata/tables/SD_CharacterPieceLevelInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

// Stores the piece costs per grade and converts them to and from JSON objects, keeping the list in
// the order it is handed over.
void SD_CharacterPieceLevelInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_CharacterPieceLevelInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_CharacterPieceLevelInfo::RowData& row) {
    // Each inner pair starts with a string, which makes the library build an object and not an
    // array.
    j = nlohmann::json{
        {"grade1", row.grade1},
        {"grade2", row.grade2},
        {"grade3", row.grade3},
    };
}

void from_json(const nlohmann::json& j, SD_CharacterPieceLevelInfo::RowData& row) {
    SD_CharacterPieceLevelInfo::RowData read;
    strict_json::ReadField(j, "grade1", read.grade1);
    strict_json::ReadField(j, "grade2", read.grade2);
    strict_json::ReadField(j, "grade3", read.grade3);
    // With grade1 and grade2 present but grade3 missing, the third read throws and this line is
    // not reached, so the row keeps all three old costs.
    row = std::move(read);
}

}  // namespace plumvale
