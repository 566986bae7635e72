// The static table SD_CharacterPieceInfo: stored form of its rows.
#include "gamedata/tables/SD_CharacterPieceInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

// Turns character-piece JSON into rows and stores them as one list, with a matching conversion
// back to JSON. Reading finishes before SetCollection runs, so a failed read neither logs
// completion nor touches the stored list.
void SD_CharacterPieceInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_CharacterPieceInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_CharacterPieceInfo::RowData& row) {
    // Keys go into a sorted JSON object, so the order of the pairs here does not affect the
    // output.
    j = nlohmann::json{
        {"id", row.id},     {"name", row.name},         {"desc", row.desc},
        {"icon", row.icon}, {"itemicon", row.itemicon}, {"grade", row.grade},
    };
}

void from_json(const nlohmann::json& j, SD_CharacterPieceInfo::RowData& row) {
    // Fields are gathered in a local row, so a throw cannot leave the caller's row half filled.
    SD_CharacterPieceInfo::RowData read;
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadField(j, "name", read.name);
    strict_json::ReadField(j, "desc", read.desc);
    strict_json::ReadField(j, "icon", read.icon);
    strict_json::ReadField(j, "itemicon", read.itemicon);
    strict_json::ReadField(j, "grade", read.grade);
    row = std::move(read);
}

}  // namespace plumvale
