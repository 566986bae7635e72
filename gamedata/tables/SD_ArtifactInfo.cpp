// The static table SD_ArtifactInfo: stored form of its rows.
#include "gamedata/tables/SD_ArtifactInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

// Loads artifact rows and converts each between its struct and a JSON object. JSON input is parsed
// in full before SetCollection takes the finished list, so a throwing row leaves the stored rows
// as they were.
void SD_ArtifactInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_ArtifactInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_ArtifactInfo::RowData& row) {
    j = nlohmann::json{
        {"id", row.id},
        {"name", row.name},
        {"desc", row.desc},
        {"icon", row.icon},
    };
}

void from_json(const nlohmann::json& j, SD_ArtifactInfo::RowData& row) {
    SD_ArtifactInfo::RowData read;
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadField(j, "name", read.name);
    strict_json::ReadField(j, "desc", read.desc);
    strict_json::ReadField(j, "icon", read.icon);
    // Assigned last: if a read above throws, the caller's row keeps its old contents.
    row = std::move(read);
}

}  // namespace plumvale
