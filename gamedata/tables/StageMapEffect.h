// A party-composition bonus of a stage map.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace plumvale::StageDatas {

/// Adds `addValue` in-battle currency to the start when at least `requiredQty` party members
/// have the job (with `TJ::Job`) or else the tribe named by `type`. Of the effects a party
/// meets, only the largest counts.
struct MapEffect {
    enum class TJ : std::int32_t { Tribe = 0, Job = 1, None = 2 };

    TJ tj = TJ::Tribe;
    std::string type;  ///< tribe or job name; the stage detail shows the term "Job_Tribe/{0}"
    std::int32_t requiredQty = 0;
    std::int32_t addValue = 0;
};

/// Stored form {"tj" (number), "type", "requiredQty", "addValue"}; strict.
void to_json(nlohmann::json& j, const MapEffect& effect);
void from_json(const nlohmann::json& j, MapEffect& effect);

}  // namespace plumvale::StageDatas
