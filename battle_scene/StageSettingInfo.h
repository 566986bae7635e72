// StageSettingInfo: the record of one battle as its entry sets it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/tables/StageInfo.h"

namespace plumvale {

struct StageSettingInfo {
    std::int32_t StartCost = 0;
    std::vector<std::string> userPartySetting;  ///< character ids in party order
    std::string stageToken;
    StageDatas::StageInfo stageInfo;
    std::int32_t stageType = 0;  ///< a PtStageType value; 0 for a maze floor
    std::int32_t stageDiff = 0;  ///< a village difficulty (None 0, Normal 1, Hard 2); 0 for a maze floor
};

}  // namespace plumvale
