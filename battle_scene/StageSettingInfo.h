// StageSettingInfo: the record of one battle, made by the round flow when the battle scene loads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/tables/StageInfo.h"
#include "gamedata/tables/VillageDifficulty.h"
#include "protocol/Messages.h"

namespace plumvale {

/// Plain data, copied freely. A maze floor leaves `stageType` and `stageDiff` at 0.
struct StageSettingInfo {
    /// The party's character ids, in party order.
    std::vector<std::string> userPartySetting;
    StageDatas::StageInfo stageInfo;
    pt::PtStageType stageType = pt::StageNone;
    VillageDifficulty stageDiff = VillageDifficulty::None;
    /// In-battle currency added at every preparation.
    std::int32_t StartCost = 0;
    /// The battle's token, issued by the server when the battle started.
    std::string stageToken;
};

}  // namespace plumvale
