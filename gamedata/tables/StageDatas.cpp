// The stage records: stored forms, the boss lookup and the round resource addresses.
#include <nlohmann/json.hpp>

#include "core/StrictJson.h"
#include "gamedata/tables/StageData.h"

namespace plumvale::StageDatas {

using nlohmann::json;
using strict_json::ReadField;

// Converts the record tree of one stage to and from JSON, and also looks up the boss index of a
// round and builds asset paths from keys. Writing and reading both descend by nesting: StageData
// holds a StageInfo, which holds the map info and the battle info, and these pull in effects,
// round resources, rounds and characters through their own converters. Each reader fills a local
// record and moves it out last, so an error deep in the tree passes up without changing the
// caller's object.
void to_json(json& j, const Character& character) {
    j = json{{"rank", character.rank}, {"position", character.position}, {"id", character.id}};
}

void from_json(const json& j, Character& character) {
    Character read;
    ReadField(j, "rank", read.rank);
    ReadField(j, "position", read.position);
    ReadField(j, "id", read.id);
    character = std::move(read);
}

void to_json(json& j, const Round& round) {
    j = json{{"bossindex", round.bossindex}, {"characters", round.characters}, {"bgm", round.bgm}};
}

void from_json(const json& j, Round& round) {
    Round read;
    ReadField(j, "bossindex", read.bossindex);
    ReadField(j, "characters", read.characters);
    ReadField(j, "bgm", read.bgm);
    round = std::move(read);
}

std::int32_t BattleInfo::GetBossIndex(std::int32_t round) const {
    // The sign is tested first, so the cast only sees values from 0 up. With three rounds, 2 gives
    // the last round's bossindex, while 3 and -1 give -1; with no rounds each position gives -1.
    if (round < 0 || static_cast<std::size_t>(round) >= rounds.size()) return -1;
    return rounds[static_cast<std::size_t>(round)].bossindex;
}

// The outer braces hold one pair that starts with a string, which nlohmann turns into an object
// with the key "rounds" and not into an array.
void to_json(json& j, const BattleInfo& info) { j = json{{"rounds", info.rounds}}; }

void from_json(const json& j, BattleInfo& info) {
    BattleInfo read;
    ReadField(j, "rounds", read.rounds);
    info = std::move(read);
}

void to_json(json& j, const MapEffect& effect) {
    // Only tj is cast to a number here; the other three fields are handed over in their own types.
    j = json{{"tj", static_cast<std::int32_t>(effect.tj)},
             {"type", effect.type},
             {"requiredQty", effect.requiredQty},
             {"addValue", effect.addValue}};
}

void from_json(const json& j, MapEffect& effect) {
    MapEffect read;
    ReadField(j, "tj", read.tj);
    ReadField(j, "type", read.type);
    ReadField(j, "requiredQty", read.requiredQty);
    ReadField(j, "addValue", read.addValue);
    effect = std::move(read);
}

std::string RoundResources::GetMapPath(std::string_view key) {
    // The view is copied into a std::string so that + can join it to the literals. Key "m1" gives
    // "Ingame_Resources/Map/m1.prefab"; an empty key is not rejected and gives
    // "Ingame_Resources/Map/.prefab".
    return "Ingame_Resources/Map/" + std::string(key) + ".prefab";
}

std::string RoundResources::GetBGMPath(std::string_view key) {
    return "Ingame_Resources/Sound/BGM/" + std::string(key) + ".wav";
}

std::string RoundResources::GetVideoPath(std::string_view key) {
    return "Ingame_Resources/Video/" + std::string(key) + ".mp4";
}

void to_json(json& j, const RoundResources& resources) {
    // Key case matters: "Round" and "MapId" are capitalised but "naniscript_pre" is not, and the
    // reader looks up the same spellings.
    j = json{{"Round", resources.Round},
             {"Level", static_cast<std::int32_t>(resources.Level)},
             {"VideoId", resources.VideoId},
             {"naniscript_pre", resources.naniscript_pre},
             {"naniscript_post", resources.naniscript_post},
             {"MapId", resources.MapId},
             {"BGMId", resources.BGMId}};
}

void from_json(const json& j, RoundResources& resources) {
    RoundResources read;
    ReadField(j, "Round", read.Round);
    ReadField(j, "Level", read.Level);
    ReadField(j, "VideoId", read.VideoId);
    ReadField(j, "naniscript_pre", read.naniscript_pre);
    ReadField(j, "naniscript_post", read.naniscript_post);
    ReadField(j, "MapId", read.MapId);
    ReadField(j, "BGMId", read.BGMId);
    resources = std::move(read);
}

void to_json(json& j, const MapInfo& info) {
    j = json{{"namekey", info.namekey}, {"RoundResources", info.RoundResources}, {"effects", info.effects}};
}

void from_json(const json& j, MapInfo& info) {
    MapInfo read;
    ReadField(j, "namekey", read.namekey);
    ReadField(j, "RoundResources", read.RoundResources);
    ReadField(j, "effects", read.effects);
    info = std::move(read);
}

void to_json(json& j, const StageInfo& info) {
    j = json{{"id", info.id},           {"combat", info.combat},        {"requiresp", info.requiresp},
             {"popupbg", info.popupbg}, {"mapinfo", info.mapinfo},      {"firstreward", info.firstreward},
             {"reward", info.reward},   {"battleinfo", info.battleinfo}};
}

void from_json(const json& j, StageInfo& info) {
    StageInfo read;
    ReadField(j, "id", read.id);
    ReadField(j, "combat", read.combat);
    ReadField(j, "requiresp", read.requiresp);
    ReadField(j, "popupbg", read.popupbg);
    ReadField(j, "mapinfo", read.mapinfo);
    ReadField(j, "firstreward", read.firstreward);
    ReadField(j, "reward", read.reward);
    // A bad character throws through the round and the battle info up to here, and the seven
    // fields already read are dropped with the local record.
    ReadField(j, "battleinfo", read.battleinfo);
    info = std::move(read);
}

}  // namespace plumvale::StageDatas

namespace plumvale {

// The converter for info lives in the StageDatas namespace and is found by argument-dependent
// lookup through the type StageInfo.
void to_json(nlohmann::json& j, const StageData& data) { j = nlohmann::json{{"info", data.info}}; }

void from_json(const nlohmann::json& j, StageData& data) {
    StageData read;
    strict_json::ReadField(j, "info", read.info);
    data = std::move(read);
}

}  // namespace plumvale
