// The static table SD_ProfilePictureInfo: stored form of its rows.
#include "gamedata/tables/SD_ProfilePictureInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

// Reads profile picture rows from JSON into datas and writes single rows back out. Parsing comes
// first, so a sheet that fails to parse stops the load before this method runs.
void SD_ProfilePictureInfo::SetCollection(std::vector<RowData> rows) {
    // Runs before datas receives the rows, so the log call can't count on finding them there.
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_ProfilePictureInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_ProfilePictureInfo::RowData& row) {
    // rank is written as stored, with no check against the range 1 to 3.
    j = nlohmann::json{
        {"id", row.id},
        {"name", row.name},
        {"subname", row.subname},
        {"desc", row.desc},
        {"imghexagon", row.imghexagon},
        {"imgitem", row.imgitem},
        {"rank", row.rank},
    };
}

void from_json(const nlohmann::json& j, SD_ProfilePictureInfo::RowData& row) {
    SD_ProfilePictureInfo::RowData read;
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadField(j, "name", read.name);
    strict_json::ReadField(j, "subname", read.subname);
    strict_json::ReadField(j, "desc", read.desc);
    strict_json::ReadField(j, "imghexagon", read.imghexagon);
    strict_json::ReadField(j, "imgitem", read.imgitem);
    strict_json::ReadField(j, "rank", read.rank);
    // Moving the finished local hands over its six strings without copying their text.
    row = std::move(read);
}

}  // namespace plumvale
