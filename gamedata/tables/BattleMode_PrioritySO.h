// The battle's job-priority table, the configuration asset "GameDatas/BattleModePriority.asset".
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "gamedata/definitions/CharacterEnums.h"

namespace plumvale {

/// For each attacking job, the enemy jobs it aims at, most wanted first; jobs missing from a
/// list are never chosen by that job's basic attacks and enemy-target skills.
/// Registered as the "json" asset type "BattleMode_PrioritySO".
struct BattleMode_PrioritySO {
    struct JobTypeData {
        CharacterDatas::JobType target = CharacterDatas::JobType::None;  ///< the attacker's job
        std::vector<CharacterDatas::JobType> priority;                   ///< enemy jobs, in order
    };

    std::vector<JobTypeData> jobpriority;
};

/// Stored form {"jobpriority": [{"target": number, "priority": [numbers]}]}; strict.
void to_json(nlohmann::json& j, const BattleMode_PrioritySO::JobTypeData& data);
void from_json(const nlohmann::json& j, BattleMode_PrioritySO::JobTypeData& data);
void to_json(nlohmann::json& j, const BattleMode_PrioritySO& priority);
void from_json(const nlohmann::json& j, BattleMode_PrioritySO& priority);

}  // namespace plumvale
