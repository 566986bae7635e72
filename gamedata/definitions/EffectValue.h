// The second amount of a percent, drain or burn attack.
#pragma once

#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"

#include "gamedata/definitions/GrowthValue.h"

namespace plumvale::CharacterDatas {

struct EffectValue {
    GrowthValue effect;  ///< stored null reads as a zero amount

    friend bool operator==(const EffectValue&, const EffectValue&) = default;
};

/// The stored fields, in reading order (core/RecordFields.h).
constexpr auto RecordFields(const EffectValue*) {
    return std::tuple(record::Member("effect", &EffectValue::effect).NullIsInitial());
}

void to_json(nlohmann::json& j, const EffectValue& value);
void from_json(const nlohmann::json& j, EffectValue& value);

}  // namespace plumvale::CharacterDatas
