// The map of a stage: its name, the per-round presentation and the map effects.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "gamedata/tables/StageMapEffect.h"
#include "gamedata/tables/StageRoundResources.h"

namespace plumvale::StageDatas {

struct MapInfo {
    std::string namekey;  ///< term of the map name
    /// Presentation of the rounds; the first entry opens the battle, so a playable map has at
    /// least one.
    std::vector<StageDatas::RoundResources> RoundResources;
    std::vector<MapEffect> effects;
};

/// Stored form {"namekey", "RoundResources", "effects"}; strict.
void to_json(nlohmann::json& j, const MapInfo& info);
void from_json(const nlohmann::json& j, MapInfo& info);

}  // namespace plumvale::StageDatas
