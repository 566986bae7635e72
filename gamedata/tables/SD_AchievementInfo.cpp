// The static table SD_AchievementInfo: stored form of its rows.
#include "gamedata/tables/SD_AchievementInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

// Takes the achievement rows into the table, either ready-made or from JSON, and converts single
// rows to and from their stored form. The JSON route reads the whole list before handing it to the
// other setter, so a row that throws leaves the held rows as they were.
void SD_AchievementInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_AchievementInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_AchievementInfo::RowData& row) {
    // Enums are stored as their numbers, so renumbering them changes the meaning of existing data:
    // Story is written as 3, and the condition None as 16 because 15 is unused.
    j = nlohmann::json{
        {"id", row.id},
        {"category", static_cast<std::int32_t>(row.category)},
        {"tag", row.tag},
        {"desc", row.desc},
        {"conditiontype", static_cast<std::int32_t>(row.conditiontype)},
        {"conditiontarget", row.conditiontarget},
        {"conditionvalue", row.conditionvalue},
        {"reward", strict_json::OptionalToJson(row.reward)},
        {"precedence", row.precedence},
    };
}

void from_json(const nlohmann::json& j, SD_AchievementInfo::RowData& row) {
    // Fields are read into a local row and moved over at the end, so a throw midway leaves `row`
    // unchanged.
    SD_AchievementInfo::RowData read;
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadField(j, "category", read.category);
    strict_json::ReadField(j, "tag", read.tag);
    strict_json::ReadField(j, "desc", read.desc);
    strict_json::ReadField(j, "conditiontype", read.conditiontype);
    strict_json::ReadField(j, "conditiontarget", read.conditiontarget);
    strict_json::ReadField(j, "conditionvalue", read.conditionvalue);
    strict_json::ReadOptionalField(j, "reward", read.reward);
    strict_json::ReadField(j, "precedence", read.precedence);
    row = std::move(read);
}

}  // namespace plumvale
