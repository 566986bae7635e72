// One battle stage: costs, map, rewards and enemy rounds.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "gamedata/definitions/GoodsData.h"
#include "gamedata/tables/StageBattleInfo.h"
#include "gamedata/tables/StageMapInfo.h"

namespace plumvale::StageDatas {

struct StageInfo {
    std::int32_t id = 0;
    std::int64_t combat = 0;     ///< recommended combat power
    std::int64_t requiresp = 0;  ///< stamina cost of one play
    std::string popupbg;         ///< background image of the stage-detail popup
    MapInfo mapinfo;
    GoodsInfo::GoodsData firstreward;  ///< reward of the first clear
    GoodsInfo::GoodsData reward;       ///< reward of every clear
    BattleInfo battleinfo;
};

/// Stored form: an object with the field names as keys; strict.
void to_json(nlohmann::json& j, const StageInfo& info);
void from_json(const nlohmann::json& j, StageInfo& info);

}  // namespace plumvale::StageDatas
