// The static table SD_CharacterInfo: stored form of its rows.
#include "gamedata/tables/SD_CharacterInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

void SD_CharacterInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_CharacterInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_CharacterInfo::RowData& row) {
    j = nlohmann::json{
        {"id", row.id},
        {"storyspine", row.storyspine},
        {"data", row.data},
    };
}

void from_json(const nlohmann::json& j, SD_CharacterInfo::RowData& row) {
    SD_CharacterInfo::RowData read;
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadField(j, "storyspine", read.storyspine);
    strict_json::ReadField(j, "data", read.data);
    row = std::move(read);
}

const SD_CharacterInfo::RowData* SD_CharacterInfo::GetCharacter(std::string_view id) const {
    const auto* rows = Datas();
    if (rows == nullptr) return nullptr;
    for (const auto& row : *rows) {
        if (row.Id() == id) return &row;
    }
    return nullptr;
}

}  // namespace plumvale
