// One step of an artifact: its guaranteed and its chance-based cost.
#pragma once

#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"

#include "gamedata/definitions/MaterialInfo.h"

namespace plumvale::CharacterDatas {

struct ArtifactGradeInfo {
    float probability = 0;                     ///< success chance, 0 to 1, of the chance-based step
    std::vector<MaterialInfo> fix_materials;   ///< cost of the guaranteed step; making always uses it
    std::vector<MaterialInfo> prob_materials;  ///< cost of the chance-based step

    friend bool operator==(const ArtifactGradeInfo&, const ArtifactGradeInfo&) = default;
};

/// The stored fields, in reading order (core/RecordFields.h).
constexpr auto RecordFields(const ArtifactGradeInfo*) {
    return std::tuple(record::Member("probability", &ArtifactGradeInfo::probability),
                      record::Member("fix_materials", &ArtifactGradeInfo::fix_materials),
                      record::Member("prob_materials", &ArtifactGradeInfo::prob_materials));
}

void to_json(nlohmann::json& j, const ArtifactGradeInfo& info);
void from_json(const nlohmann::json& j, ArtifactGradeInfo& info);

}  // namespace plumvale::CharacterDatas
