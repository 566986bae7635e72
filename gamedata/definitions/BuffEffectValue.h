// The stat changes of a buff or debuff ability.
#pragma once

#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"

#include "gamedata/definitions/BuffEffect.h"

namespace plumvale::CharacterDatas {

struct BuffEffectValue {
    std::vector<BuffEffect> effect;  ///< one entry per changed stat

    friend bool operator==(const BuffEffectValue&, const BuffEffectValue&) = default;
};

/// The stored fields, in reading order (core/RecordFields.h).
constexpr auto RecordFields(const BuffEffectValue*) {
    return std::tuple(record::Member("effect", &BuffEffectValue::effect));
}

void to_json(nlohmann::json& j, const BuffEffectValue& value);
void from_json(const nlohmann::json& j, BuffEffectValue& value);

}  // namespace plumvale::CharacterDatas
