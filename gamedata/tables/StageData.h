// The data asset of one stage, referenced by the stage nodes of the village maps.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "gamedata/tables/StageInfo.h"

namespace plumvale {

/// Registered as the "json" asset type "StageData": {"info": StageInfo}.
struct StageData {
    StageDatas::StageInfo info;
};

void to_json(nlohmann::json& j, const StageData& data);
void from_json(const nlohmann::json& j, StageData& data);

}  // namespace plumvale
