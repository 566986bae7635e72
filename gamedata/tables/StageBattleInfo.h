// The enemy rounds of a stage.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "gamedata/tables/StageRound.h"

namespace plumvale::StageDatas {

struct BattleInfo {
    std::vector<Round> rounds;  ///< in round order

    /// The `bossindex` of the round at position `round` (from 0); -1 when `round` is
    /// negative or not less than the number of rounds.
    std::int32_t GetBossIndex(std::int32_t round) const;
};

/// Stored form {"rounds"}; strict.
void to_json(nlohmann::json& j, const BattleInfo& info);
void from_json(const nlohmann::json& j, BattleInfo& info);

}  // namespace plumvale::StageDatas
