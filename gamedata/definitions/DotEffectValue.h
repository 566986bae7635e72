// The ticks of a damage-over-time ability, in order.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "gamedata/definitions/DotEffect.h"

namespace plumvale::CharacterDatas {

struct DotEffectValue {
    std::vector<DotEffect> effect;

    friend bool operator==(const DotEffectValue&, const DotEffectValue&) = default;
};

void to_json(nlohmann::json& j, const DotEffectValue& value);
void from_json(const nlohmann::json& j, DotEffectValue& value);

}  // namespace plumvale::CharacterDatas
