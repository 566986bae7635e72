// The static table SD_EncyclopediaInfo: stored form of its rows.
#include "gamedata/tables/SD_EncyclopediaInfo.h"

#include "core/StrictJson.h"

namespace plumvale {

void SD_EncyclopediaInfo::SetCollection(std::vector<RowData> rows) {
    LogLoadComplete();
    datas.Set(std::move(rows));
}

void SD_EncyclopediaInfo::SetCollectionFromJson(const nlohmann::json& rows) {
    SetCollection(SheetRows<RowData>::Read(rows));
}

void to_json(nlohmann::json& j, const SD_EncyclopediaInfo::RowData& row) {
    j = nlohmann::json{
        {"id", row.id},
        {"voice", row.voice},
        {"story", row.story},
        {"album", row.album},
    };
}

void from_json(const nlohmann::json& j, SD_EncyclopediaInfo::RowData& row) {
    SD_EncyclopediaInfo::RowData read;
    strict_json::ReadField(j, "id", read.id);
    strict_json::ReadField(j, "voice", read.voice);
    strict_json::ReadField(j, "story", read.story);
    strict_json::ReadField(j, "album", read.album);
    row = std::move(read);
}

void to_json(nlohmann::json& j, const SD_EncyclopediaInfo::Voice::Data& data) {
    j = nlohmann::json{{"speech", data.speech}, {"narration", data.narration}};
}
void from_json(const nlohmann::json& j, SD_EncyclopediaInfo::Voice::Data& data) {
    strict_json::ReadField(j, "speech", data.speech);
    strict_json::ReadField(j, "narration", data.narration);
}
void to_json(nlohmann::json& j, const SD_EncyclopediaInfo::Voice& voice) { j = nlohmann::json{{"datas", voice.datas}}; }
void from_json(const nlohmann::json& j, SD_EncyclopediaInfo::Voice& voice) {
    strict_json::ReadField(j, "datas", voice.datas);
}

void to_json(nlohmann::json& j, const SD_EncyclopediaInfo::Story::Data& data) {
    j = nlohmann::json{{"step", data.step}, {"story", data.story}, {"picture", data.picture}};
}
void from_json(const nlohmann::json& j, SD_EncyclopediaInfo::Story::Data& data) {
    strict_json::ReadField(j, "step", data.step);
    strict_json::ReadField(j, "story", data.story);
    strict_json::ReadField(j, "picture", data.picture);
}
void to_json(nlohmann::json& j, const SD_EncyclopediaInfo::Story& story) { j = nlohmann::json{{"datas", story.datas}}; }
void from_json(const nlohmann::json& j, SD_EncyclopediaInfo::Story& story) {
    strict_json::ReadField(j, "datas", story.datas);
}

void to_json(nlohmann::json& j, const SD_EncyclopediaInfo::Album::Data& data) {
    j = nlohmann::json{{"type", static_cast<std::int32_t>(data.type)},
                       {"costume", data.costume},
                       {"level", data.level},
                       {"smallpicture", data.smallpicture},
                       {"bigpicture", data.bigpicture}};
}
void from_json(const nlohmann::json& j, SD_EncyclopediaInfo::Album::Data& data) {
    strict_json::ReadField(j, "type", data.type);
    strict_json::ReadField(j, "costume", data.costume);
    strict_json::ReadField(j, "level", data.level);
    strict_json::ReadField(j, "smallpicture", data.smallpicture);
    strict_json::ReadField(j, "bigpicture", data.bigpicture);
}
void to_json(nlohmann::json& j, const SD_EncyclopediaInfo::Album& album) { j = nlohmann::json{{"datas", album.datas}}; }
void from_json(const nlohmann::json& j, SD_EncyclopediaInfo::Album& album) {
    strict_json::ReadField(j, "datas", album.datas);
}

}  // namespace plumvale
