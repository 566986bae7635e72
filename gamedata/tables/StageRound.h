// One round of enemies of a stage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "gamedata/tables/StageCharacter.h"

namespace plumvale::StageDatas {

struct Round {
    /// Board position of the boss among this round's enemies; -1 for no boss. The enemy
    /// whose `position` equals it is spawned as the boss.
    std::int32_t bossindex = -1;
    std::vector<Character> characters;
    std::string bgm;  ///< music key; not read by the client
};

/// Stored form {"bossindex", "characters", "bgm"}; strict.
void to_json(nlohmann::json& j, const Round& round);
void from_json(const nlohmann::json& j, Round& round);

}  // namespace plumvale::StageDatas
