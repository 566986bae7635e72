// The static table SD_StoryModeInfo: stored form of its rows.
#include "gamedata/tables/SD_StoryModeInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

// Stores the story rows and gives them their JSON form. Rows given as JSON are parsed in full
// before they reach this method, so a bad row throws with neither the load line logged nor the
// stored list replaced.
void SD_StoryModeInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_StoryModeInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_StoryModeInfo::RowData& row) {
    // The three enums go out as numbers, so LockType::None is stored as -1 and Stage as 0.
    j = nlohmann::json{
        {"type", static_cast<std::int32_t>(row.type)},
        {"category", static_cast<std::int32_t>(row.category)},
        {"chapter", row.chapter},
        {"episode", row.episode},
        {"thumbnail", row.thumbnail},
        {"naniscript", row.naniscript},
        {"reward", row.reward},
        {"title", row.title},
        {"locktype", static_cast<std::int32_t>(row.locktype)},
        {"lockvalue", row.lockvalue},
    };
}

void from_json(const nlohmann::json& j, SD_StoryModeInfo::RowData& row) {
    // A fresh row starts with locktype 0, which is Stage and not None; that default does not reach
    // the caller, because a missing field throws before the final move.
    SD_StoryModeInfo::RowData read;
    strict_json::ReadField(j, "type", read.type);
    strict_json::ReadField(j, "category", read.category);
    strict_json::ReadField(j, "chapter", read.chapter);
    strict_json::ReadField(j, "episode", read.episode);
    strict_json::ReadField(j, "thumbnail", read.thumbnail);
    strict_json::ReadField(j, "naniscript", read.naniscript);
    strict_json::ReadField(j, "reward", read.reward);
    strict_json::ReadField(j, "title", read.title);
    strict_json::ReadField(j, "locktype", read.locktype);
    strict_json::ReadField(j, "lockvalue", read.lockvalue);
    row = std::move(read);
}

}  // namespace plumvale
