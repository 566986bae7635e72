// The stat changes of a buff or debuff ability.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "gamedata/definitions/BuffEffect.h"

namespace plumvale::CharacterDatas {

struct BuffEffectValue {
    std::vector<BuffEffect> effect;  ///< one entry per changed stat

    friend bool operator==(const BuffEffectValue&, const BuffEffectValue&) = default;
};

void to_json(nlohmann::json& j, const BuffEffectValue& value);
void from_json(const nlohmann::json& j, BuffEffectValue& value);

}  // namespace plumvale::CharacterDatas
