// One artifact slot of a character with its steps.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "gamedata/definitions/ArtifactGradeInfo.h"

namespace plumvale::CharacterDatas {

struct ArtifactInfo {
    std::string id;  ///< the artifact's row in the artifact table
    /// Entry g takes the artifact from level g-1 to g; level -1 is "not made", so entry 0 makes it.
    std::vector<ArtifactGradeInfo> gradeinfo;

    /// Entry `grade` of `gradeinfo`; none outside the list.
    const ArtifactGradeInfo* Get_GradeInfo(int grade) const;

    friend bool operator==(const ArtifactInfo&, const ArtifactInfo&) = default;
};

void to_json(nlohmann::json& j, const ArtifactInfo& info);
void from_json(const nlohmann::json& j, ArtifactInfo& info);

}  // namespace plumvale::CharacterDatas
