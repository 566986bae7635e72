// One affinity step of a character: the gift and its cost.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"

#include "gamedata/definitions/MaterialInfo.h"

namespace plumvale::CharacterDatas {

struct GiftInfo {
    std::string id;  ///< the gift's row in the gift table
    std::vector<MaterialInfo> materials;

    friend bool operator==(const GiftInfo&, const GiftInfo&) = default;
};

/// The stored fields, in reading order (core/RecordFields.h).
constexpr auto RecordFields(const GiftInfo*) {
    return std::tuple(record::Member("id", &GiftInfo::id), record::Member("materials", &GiftInfo::materials));
}

void to_json(nlohmann::json& j, const GiftInfo& info);
void from_json(const nlohmann::json& j, GiftInfo& info);

}  // namespace plumvale::CharacterDatas
