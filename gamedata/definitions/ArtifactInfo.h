// One artifact slot of a character with its steps.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"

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

/// The stored fields, in reading order (core/RecordFields.h).
constexpr auto RecordFields(const ArtifactInfo*) {
    return std::tuple(record::Member("id", &ArtifactInfo::id), record::Member("gradeinfo", &ArtifactInfo::gradeinfo));
}

void to_json(nlohmann::json& j, const ArtifactInfo& info);
void from_json(const nlohmann::json& j, ArtifactInfo& info);

}  // namespace plumvale::CharacterDatas
