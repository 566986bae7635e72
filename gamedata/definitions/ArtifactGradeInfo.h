// One step of an artifact: its guaranteed and its chance-based cost.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "gamedata/definitions/MaterialInfo.h"

namespace plumvale::CharacterDatas {

struct ArtifactGradeInfo {
    float probability = 0;                     ///< success chance, 0 to 1, of the chance-based step
    std::vector<MaterialInfo> fix_materials;   ///< cost of the guaranteed step; making always uses it
    std::vector<MaterialInfo> prob_materials;  ///< cost of the chance-based step

    friend bool operator==(const ArtifactGradeInfo&, const ArtifactGradeInfo&) = default;
};

void to_json(nlohmann::json& j, const ArtifactGradeInfo& info);
void from_json(const nlohmann::json& j, ArtifactGradeInfo& info);

}  // namespace plumvale::CharacterDatas
