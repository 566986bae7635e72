// The per-character anchor asset: stored form and registration.
#include "gamedata/definitions/CharacterSpotSO.h"

#include <nlohmann/json.hpp>

#include "core/StrictJson.h"
#include "engine/assets/AssetRegistry.h"

namespace plumvale {
namespace {

using nlohmann::json;

json VectorToJson(const engine::Vector3& v) { return json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

// Starts from a default Vector3 and fills it by key, so the order of keys in the file does not
// matter. It adds no context of its own on failure; the callers catch the exception and supply the
// name of the vector.
engine::Vector3 VectorFromJson(const json& j) {
    engine::Vector3 v;
    strict_json::ReadField(j, "x", v.x);
    strict_json::ReadField(j, "y", v.y);
    strict_json::ReadField(j, "z", v.z);
    return v;
}

// The lookup sits inside the try because at() throws a json exception when the key is absent. A
// missing vector and a malformed one therefore both reach Rethrow together with the field's name.
void ReadVector(const json& owner, const char* name, engine::Vector3& out) {
    try {
        out = VectorFromJson(owner.at(name));
    } catch (const json::exception& e) {
        strict_json::Rethrow(name, e);
    }
}

}  // namespace

void CharacterSpotSO::RegisterAssetType() { engine::AssetRegistry::RegisterJsonType<CharacterSpotSO>(kAssetTypeName); }

void to_json(json& j, const CharacterSpotSO::SpawnSpot& spot) {
    j = json{{"localPos", VectorToJson(spot.localPos)}, {"localScale", VectorToJson(spot.localScale)}};
}

void from_json(const json& j, CharacterSpotSO::SpawnSpot& spot) {
    ReadVector(j, "localPos", spot.localPos);
    ReadVector(j, "localScale", spot.localScale);
}

void to_json(json& j, const CharacterSpotSO& spot) {
    // An explicit array makes an empty list store as [] where a default json value would store as
    // null, which the array check in from_json refuses.
    json anchors = json::array();
    for (const auto& position : spot.localpos_spots) anchors.push_back(VectorToJson(position));
    j = json{{"localpos_spots", anchors}, {"SpawnType", spot.SpawnType}, {"SpawnSpots", spot.SpawnSpots}};
}

void from_json(const json& j, CharacterSpotSO& spot) {
    // Everything is read into a local and moved out at the end, so a load that throws leaves the
    // caller's spot as it was.
    CharacterSpotSO read;
    // A value that is not an object takes the same route as a missing key: both end at j.end() and
    // are reported as a missing field.
    auto found = j.is_object() ? j.find("localpos_spots") : j.end();
    if (found == j.end()) throw DataFormatError(403, "localpos_spots", "missing field");
    const json& anchors = *found;
    // Six is a minimum: five entries are refused, while eight are all kept, since the loop below
    // runs over the whole list. The message spells out the 6, so it has to change along with
    // kAnchorCount.
    if (!anchors.is_array() || anchors.size() < CharacterSpotSO::kAnchorCount) {
        throw DataFormatError(302, "localpos_spots", "expected a list of at least 6 positions");
    }
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        try {
            read.localpos_spots.push_back(VectorFromJson(anchors[i]));
        } catch (const json::exception& e) {
            // The index goes into the name, so a bad third entry is reported as localpos_spots[2].
            strict_json::Rethrow("localpos_spots[" + std::to_string(i) + "]", e);
        }
    }
    strict_json::ReadField(j, "SpawnType", read.SpawnType);
    strict_json::ReadField(j, "SpawnSpots", read.SpawnSpots);
    spot = std::move(read);
}

}  // namespace plumvale
