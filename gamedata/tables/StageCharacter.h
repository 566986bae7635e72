// One enemy placement of a stage round (also the entry of a maze line-up).
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace plumvale::StageDatas {

struct Character {
    std::int32_t rank = 0;      ///< rank of the enemy unit
    std::int32_t position = 0;  ///< enemy board cell: row position / 3, column position mod 3
    std::string id;             ///< character id
};

/// Stored form {"rank", "position", "id"}; strict.
void to_json(nlohmann::json& j, const Character& character);
void from_json(const nlohmann::json& j, Character& character);

}  // namespace plumvale::StageDatas
