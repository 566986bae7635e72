// An amount of a skill ability with its growth per skill level, skill artifact and piece level.
#pragma once

#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"

namespace plumvale::CharacterDatas {

struct GrowthValue {
    float base_value = 0;
    float upgrade_add = 0;    ///< fraction of the base added per skill level
    float artifact2_add = 0;  ///< fraction of the base added per unit of the skill artifact's curve
    float piece_add = 0;      ///< fraction of the base added per character-piece level

    /// base + base * ((upgrade_add * skilllevel + artifact2_add * artifactvalue) + piece_add *
    /// piecelevel), in 32-bit floats in that order. `artifactvalue` is the skill artifact's
    /// curve value (`SkillInfo::GetGrowthCurveCalculator(1, level)`), not its level.
    float Get_Value(int skilllevel, float artifactvalue, int piecelevel) const;

    friend bool operator==(const GrowthValue&, const GrowthValue&) = default;
};

/// The stored fields, in reading order (core/RecordFields.h).
constexpr auto RecordFields(const GrowthValue*) {
    return std::tuple(record::Member("base_value", &GrowthValue::base_value),
                      record::Member("upgrade_add", &GrowthValue::upgrade_add),
                      record::Member("artifact2_add", &GrowthValue::artifact2_add),
                      record::Member("piece_add", &GrowthValue::piece_add));
}

void to_json(nlohmann::json& j, const GrowthValue& value);
void from_json(const nlohmann::json& j, GrowthValue& value);

}  // namespace plumvale::CharacterDatas
