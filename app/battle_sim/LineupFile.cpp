// Line-up files: strict JSON reading of the units of one side.
#include "app/battle_sim/LineupFile.h"

#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace plumvale {

namespace {

using nlohmann::json;

// `what` names the value in the message.
std::int32_t ToInt32(const json& value, const std::string& what) {
    if (!value.is_number_integer()) throw std::runtime_error(what + " must be an integer");
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
                                   : (value.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                      value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())) {
        throw std::runtime_error(what + " is out of range");
    }
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

std::int32_t ReadInt(const json& unit, const char* key, std::int32_t fallback, const std::string& where) {
    auto it = unit.find(key);
    return it == unit.end() ? fallback : ToInt32(*it, where + ": \"" + key + "\"");
}

HeadlessUnit ReadUnit(const json& unit, const std::string& where) {
    static const std::set<std::string> kKeys = {"id",         "cell",     "rank", "skillLevel", "affinityLevel",
                                                "pieceLevel", "artifacts"};
    if (!unit.is_object()) throw std::runtime_error(where + ": a unit must be an object");
    for (const auto& item : unit.items()) {
        if (!kKeys.contains(item.key())) throw std::runtime_error(where + ": unknown key \"" + item.key() + "\"");
    }
    auto id = unit.find("id");
    if (id == unit.end() || !id->is_string() || id->get<std::string>().empty()) {
        throw std::runtime_error(where + ": \"id\" (a character id) is required");
    }
    if (!unit.contains("cell")) throw std::runtime_error(where + ": \"cell\" (0 to 11) is required");

    HeadlessUnit out;
    EditCharacterInfo& c = out.character;
    c.Character_ID = id->get<std::string>();
    out.cell = ReadInt(unit, "cell", 0, where);
    c.Character_Rank = ReadInt(unit, "rank", 1, where);
    c.ActiveSkill_Level = ReadInt(unit, "skillLevel", 0, where);
    c.Affinity_Level = ReadInt(unit, "affinityLevel", 0, where);
    c.PassiveSkill_Level = 0;
    out.pieceLevel = ReadInt(unit, "pieceLevel", 0, where);
    c.Artifact_1_Level = -1;
    c.Artifact_2_Level = -1;
    if (auto artifacts = unit.find("artifacts"); artifacts != unit.end()) {
        if (!artifacts->is_array() || artifacts->size() != 2) {
            throw std::runtime_error(where + ": \"artifacts\" must be two integers (-1: not made)");
        }
        c.Artifact_1_Level = ToInt32((*artifacts)[0], where + ": artifact 1");
        c.Artifact_2_Level = ToInt32((*artifacts)[1], where + ": artifact 2");
    }
    return out;
}

}  // namespace

HeadlessLineup LineupFile::Parse(const json& document, const std::string& source) {
    if (!document.is_object() || !document.contains("units") || !document["units"].is_array()) {
        throw std::runtime_error(source + ": expected an object with a \"units\" list");
    }
    for (const auto& item : document.items()) {
        if (item.key() != "units") throw std::runtime_error(source + ": unknown key \"" + item.key() + "\"");
    }
    HeadlessLineup lineup;
    const json& units = document["units"];
    for (std::size_t i = 0; i < units.size(); ++i) {
        lineup.push_back(ReadUnit(units[i], source + ": unit " + std::to_string(i + 1)));
    }
    return lineup;
}

HeadlessLineup LineupFile::Read(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw std::runtime_error(path.string() + ": no such line-up file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    json document = json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) throw std::runtime_error(path.string() + ": not valid JSON");
    return Parse(document, path.string());
}

json LineupFile::ToJson(const HeadlessLineup& lineup) {
    json units = json::array();
    for (const HeadlessUnit& unit : lineup) {
        const EditCharacterInfo& c = unit.character;
        units.push_back({{"id", c.Character_ID},
                         {"cell", unit.cell},
                         {"rank", c.Character_Rank},
                         {"skillLevel", c.ActiveSkill_Level},
                         {"affinityLevel", c.Affinity_Level},
                         {"pieceLevel", unit.pieceLevel},
                         {"artifacts", {c.Artifact_1_Level, c.Artifact_2_Level}}});
    }
    return {{"units", units}};
}

}  // namespace plumvale
