// One tick of a damage over time.
#pragma once

#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"

namespace plumvale::CharacterDatas {

struct DotEffect {
    float time = 0;   ///< seconds after the cast at which the tick lands
    float ratio = 0;  ///< share of the ability's amount the tick deals

    friend bool operator==(const DotEffect&, const DotEffect&) = default;
};

/// The stored fields, in reading order (core/RecordFields.h).
constexpr auto RecordFields(const DotEffect*) {
    return std::tuple(record::Member("time", &DotEffect::time), record::Member("ratio", &DotEffect::ratio));
}

void to_json(nlohmann::json& j, const DotEffect& effect);
void from_json(const nlohmann::json& j, DotEffect& effect);

}  // namespace plumvale::CharacterDatas
