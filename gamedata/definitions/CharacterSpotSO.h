// The per-character anchor asset of a fighter on the battle board.
//
// A "json" data asset of type "CharacterSpotSO" at "Ingame_Resources/Characters/{0}/SpotSO.asset"
// ({0}: the character's effect folder, `CharacterInfo::Get_PathSpotSOData`). Stored form:
//
//   { "localpos_spots": [{"x": 0, "y": 0.5, "z": 0}, ...at least six...],
//     "SpawnType": 0,
//     "SpawnSpots": [{"localPos": {"x": 0, "y": 0, "z": 0}, "localScale": {"x": 1, "y": 1, "z": 1}}] }
//
// Vectors are objects of three numbers; `SpawnType` is the number of eSpawnType. An asset with
// fewer than six anchor positions is refused, since the battle reads the first six.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Vector3.h"
#include "gamedata/definitions/EnumText.h"

namespace plumvale {

/// How a fighter enters the board.
enum class eSpawnType : std::int32_t {
    Landing = 0,
    Sliding = 1,
};

using enum_text::operator<<;

template <>
struct EnumMembers<eSpawnType> {
    static constexpr std::array<std::pair<eSpawnType, std::string_view>, 2> kMembers = {{
        {eSpawnType::Landing, "Landing"},
        {eSpawnType::Sliding, "Sliding"},
    }};
};

class CharacterSpotSO {
public:
    static constexpr const char* kAssetTypeName = "CharacterSpotSO";
    /// Registers the type with the asset registry; harmless to repeat.
    static void RegisterAssetType();

    /// Anchor indices of `localpos_spots`.
    enum Anchor : int { BasicAttack = 0, SkillCast = 1, Top = 2, Middle = 3, Bottom = 4, ZoomPoint = 5 };
    static constexpr std::size_t kAnchorCount = 6;

    struct SpawnSpot {
        engine::Vector3 localPos;
        engine::Vector3 localScale{1.0f, 1.0f, 1.0f};

        friend bool operator==(const SpawnSpot&, const SpawnSpot&) = default;
    };

    /// Local positions of the anchors, in `Anchor` order; a loaded asset holds at least six.
    std::vector<engine::Vector3> localpos_spots;
    eSpawnType SpawnType = eSpawnType::Landing;
    std::vector<SpawnSpot> SpawnSpots;

    friend bool operator==(const CharacterSpotSO&, const CharacterSpotSO&) = default;
};

void to_json(nlohmann::json& j, const CharacterSpotSO::SpawnSpot& spot);
void from_json(const nlohmann::json& j, CharacterSpotSO::SpawnSpot& spot);
void to_json(nlohmann::json& j, const CharacterSpotSO& spot);
void from_json(const nlohmann::json& j, CharacterSpotSO& spot);

}  // namespace plumvale
