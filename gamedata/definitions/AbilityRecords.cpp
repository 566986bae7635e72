// The amount records of skill abilities: growth formulas and stored forms.
#include <nlohmann/json.hpp>

#include "core/RecordJson.h"
#include "gamedata/definitions/BuffEffect.h"
#include "gamedata/definitions/BuffEffectValue.h"
#include "gamedata/definitions/DotEffect.h"
#include "gamedata/definitions/DotEffectValue.h"
#include "gamedata/definitions/EffectValue.h"
#include "gamedata/definitions/GrowthValue.h"

namespace plumvale::CharacterDatas {
namespace {

// The one growth formula of abilities, kept in this exact order of 32-bit operations.
float Grow(float base, float upgradeAdd, float artifactAdd, float pieceAdd, int skilllevel, float artifactvalue,
           int piecelevel) {
    // The three add-ons are fractions of the base, each scaled by its own level or value, so a
    // level of 0 contributes nothing.
    const float upgrade = upgradeAdd * static_cast<float>(skilllevel);
    const float artifact = artifactAdd * artifactvalue;
    const float piece = pieceAdd * static_cast<float>(piecelevel);
    // Float addition is not associative: grouping these terms differently can change the last bit
    // of the result.
    const float factor = (upgrade + artifact) + piece;
    const float grown = base * factor;
    // With base 100, add-ons 0.25, 0.5 and 0.125, skill level 2, artifact value 0.5 and piece
    // level 2, the factor is 0.5 + 0.25 + 0.25 = 1 and the result 200. A negative base grows
    // further down: -10 with factor 0.5 gives -15.
    return base + grown;
}

}  // namespace

float GrowthValue::Get_Value(int skilllevel, float artifactvalue, int piecelevel) const {
    return Grow(base_value, upgrade_add, artifact2_add, piece_add, skilllevel, artifactvalue, piecelevel);
}

float BuffEffect::Get_Value(int upgrade, float artifactvalue, int piecelevel) const {
    return Grow(buffvalue, upgrade_add, artifact2_add, piece_add, upgrade, artifactvalue, piecelevel);
}

// Delegates to the three-argument overload, so the amount in the battle record cannot drift from
// the plain one; only the target stat is added.
BuffStatChange BuffEffect::Get_Value(const BattleMode_Character* /*character*/, int upgrade, float artifactvalue,
                                     int piecelevel) const {
    return BuffStatChange{targetstats, Get_Value(upgrade, artifactvalue, piecelevel)};
}

// nlohmann::json finds these pairs by argument-dependent lookup, so they must stay in the
// namespace of their record types.
void to_json(nlohmann::json& j, const GrowthValue& value) { record::WriteJson(j, value); }

void from_json(const nlohmann::json& j, GrowthValue& value) { record::ReadJson(j, value); }

void to_json(nlohmann::json& j, const EffectValue& value) { record::WriteJson(j, value); }

void from_json(const nlohmann::json& j, EffectValue& value) { record::ReadJson(j, value); }

void to_json(nlohmann::json& j, const BuffEffect& effect) { record::WriteJson(j, effect); }

// `targetstats` arrives as a number, so renumbering `BuffStats` would change the meaning of stored
// effects.
void from_json(const nlohmann::json& j, BuffEffect& effect) { record::ReadJson(j, effect); }

void to_json(nlohmann::json& j, const BuffEffectValue& value) { record::WriteJson(j, value); }

void from_json(const nlohmann::json& j, BuffEffectValue& value) { record::ReadJson(j, value); }

void to_json(nlohmann::json& j, const DotEffect& effect) { record::WriteJson(j, effect); }

void from_json(const nlohmann::json& j, DotEffect& effect) { record::ReadJson(j, effect); }

void to_json(nlohmann::json& j, const DotEffectValue& value) { record::WriteJson(j, value); }

void from_json(const nlohmann::json& j, DotEffectValue& value) { record::ReadJson(j, value); }

}  // namespace plumvale::CharacterDatas
