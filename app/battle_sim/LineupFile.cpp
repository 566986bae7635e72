// Line-up files: strict JSON reading of the units of one side.
#include "app/battle_sim/LineupFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/StrictJson.h"

namespace plumvale {

namespace {

using nlohmann::json;

// A misspelt key must not pass silently as a default.
void RefuseUnknownKeys(const json& object, std::initializer_list<std::string_view> known) {
    // Looks only at the keys of this one object. Nested objects need their own call, as ReadLineup
    // does for the document and ReadUnit for each unit.
    for (const auto& item : object.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            throw DataFormatError(403, item.key(), "unknown key");
        }
    }
}

// Refuses a wrong shape and unknown keys before it reads a field, so a misspelt "rnk" is reported
// as such and rank does not fall back to 1.
HeadlessUnit ReadUnit(const json& unit) {
    if (!unit.is_object()) strict_json::Fail(unit, "an object");
    RefuseUnknownKeys(unit, {"id", "cell", "rank", "skillLevel", "affinityLevel", "pieceLevel", "artifacts"});
    HeadlessUnit out;
    EditCharacterInfo& c = out.character;
    strict_json::ReadField(unit, "id", c.Character_ID);
    // A key that is present but holds an empty text is refused here as well.
    if (c.Character_ID.empty()) throw DataFormatError(403, "id", "a character id is required");
    strict_json::ReadField(unit, "cell", out.cell);
    c.Character_Rank = strict_json::ReadFieldOr<std::int32_t>(unit, "rank", 1);
    c.ActiveSkill_Level = strict_json::ReadFieldOr<std::int32_t>(unit, "skillLevel", 0);
    c.Affinity_Level = strict_json::ReadFieldOr<std::int32_t>(unit, "affinityLevel", 0);
    // The file format has no key for this level, so it is fixed and ToJson does not write it.
    c.PassiveSkill_Level = 0;
    out.pieceLevel = strict_json::ReadFieldOr<std::int32_t>(unit, "pieceLevel", 0);
    // Two artifact levels, -1 for not made.
    std::optional<std::array<std::int32_t, 2>> artifacts;
    strict_json::ReadOptionalField(unit, "artifacts", artifacts);
    // The two levels come as a pair: [3, -1] gives 3 and -1, and without the key both become -1.
    c.Artifact_1_Level = artifacts ? (*artifacts)[0] : -1;
    c.Artifact_2_Level = artifacts ? (*artifacts)[1] : -1;
    return out;
}

// Keeps the units in file order. A failure in a unit is passed on with its place in the list, and
// Parse then puts the source name in front.
HeadlessLineup ReadLineup(const json& document) {
    if (!document.is_object()) strict_json::Fail(document, "an object");
    RefuseUnknownKeys(document, {"units"});
    auto units = document.find("units");
    if (units == document.end()) throw DataFormatError(403, "units", "missing field");
    // Null is accepted and gives an empty line-up, whereas a missing "units" key was refused just
    // above.
    if (!units->is_array() && !units->is_null()) strict_json::FailField("units", *units, "a list");
    HeadlessLineup lineup;
    for (std::size_t i = 0; units->is_array() && i < units->size(); ++i) {
        // The try block sits inside the loop because only here is the index known that goes into
        // the error path, such as "units[2]".
        try {
            lineup.push_back(ReadUnit((*units)[i]));
        } catch (const json::exception& e) {
            strict_json::Rethrow("units[" + std::to_string(i) + "]", e);
        }
    }
    return lineup;
}

}  // namespace

// Turns JSON exceptions into a std::runtime_error that starts with the source, so callers need not
// know the JSON library.
HeadlessLineup LineupFile::Parse(const json& document, const std::string& source) {
    try {
        return ReadLineup(document);
    } catch (const json::exception& e) {
        throw std::runtime_error(source + ": " + e.what());
    }
}

HeadlessLineup LineupFile::Read(const std::filesystem::path& path) {
    std::error_code error;
    // Folders fail this test too, before a stream is opened on them.
    if (!std::filesystem::is_regular_file(path, error)) {
        throw std::runtime_error(path.string() + ": no such line-up file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON, an empty file included, gives a discarded value. The
    // error can then name the file.
    json document = json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) throw std::runtime_error(path.string() + ": not valid JSON");
    return Parse(document, path.string());
}

json LineupFile::ToJson(const HeadlessLineup& lineup) {
    json units = json::array();
    for (const HeadlessUnit& unit : lineup) {
        const EditCharacterInfo& c = unit.character;
        // The JSON library turns a braced list of pairs that begin with a string into an object.
        // The two artifact levels are plain numbers and therefore become an array.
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
