// One affinity step of a character: the gift and its cost.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "gamedata/definitions/MaterialInfo.h"

namespace plumvale::CharacterDatas {

struct GiftInfo {
    std::string id;  ///< the gift's row in the gift table
    std::vector<MaterialInfo> materials;

    friend bool operator==(const GiftInfo&, const GiftInfo&) = default;
};

void to_json(nlohmann::json& j, const GiftInfo& info);
void from_json(const nlohmann::json& j, GiftInfo& info);

}  // namespace plumvale::CharacterDatas
