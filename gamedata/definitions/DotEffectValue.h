// The ticks of a damage-over-time ability, in order.
#pragma once

#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"

#include "gamedata/definitions/DotEffect.h"

namespace plumvale::CharacterDatas {

struct DotEffectValue {
    std::vector<DotEffect> effect;

    friend bool operator==(const DotEffectValue&, const DotEffectValue&) = default;
};

/// The stored fields, in reading order (core/RecordFields.h).
constexpr auto RecordFields(const DotEffectValue*) {
    return std::tuple(record::Member("effect", &DotEffectValue::effect));
}

void to_json(nlohmann::json& j, const DotEffectValue& value);
void from_json(const nlohmann::json& j, DotEffectValue& value);

}  // namespace plumvale::CharacterDatas
