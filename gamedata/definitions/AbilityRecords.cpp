// The amount records of skill abilities: growth formulas and stored forms.
#include <nlohmann/json.hpp>

#include "gamedata/definitions/BuffEffect.h"
#include "gamedata/definitions/BuffEffectValue.h"
#include "gamedata/definitions/DotEffect.h"
#include "gamedata/definitions/DotEffectValue.h"
#include "gamedata/definitions/EffectValue.h"
#include "gamedata/definitions/GrowthValue.h"
#include "core/StrictJson.h"

namespace plumvale::CharacterDatas {
namespace {

// The one growth formula of abilities, kept in this exact order of 32-bit operations.
float Grow(float base, float upgradeAdd, float artifactAdd, float pieceAdd, int skilllevel, float artifactvalue,
           int piecelevel) {
    const float upgrade = upgradeAdd * static_cast<float>(skilllevel);
    const float artifact = artifactAdd * artifactvalue;
    const float piece = pieceAdd * static_cast<float>(piecelevel);
    const float factor = (upgrade + artifact) + piece;
    const float grown = base * factor;
    return base + grown;
}

}  // namespace

float GrowthValue::Get_Value(int skilllevel, float artifactvalue, int piecelevel) const {
    return Grow(base_value, upgrade_add, artifact2_add, piece_add, skilllevel, artifactvalue, piecelevel);
}

float BuffEffect::Get_Value(int upgrade, float artifactvalue, int piecelevel) const {
    return Grow(buffvalue, upgrade_add, artifact2_add, piece_add, upgrade, artifactvalue, piecelevel);
}

BuffStatChange BuffEffect::Get_Value(const BattleMode_Character* /*character*/, int upgrade, float artifactvalue,
                                     int piecelevel) const {
    return BuffStatChange{targetstats, Get_Value(upgrade, artifactvalue, piecelevel)};
}

void to_json(nlohmann::json& j, const GrowthValue& value) {
    j = nlohmann::json{{"base_value", value.base_value},
                       {"upgrade_add", value.upgrade_add},
                       {"artifact2_add", value.artifact2_add},
                       {"piece_add", value.piece_add}};
}

void from_json(const nlohmann::json& j, GrowthValue& value) {
    using strict_json::ReadField;
    ReadField(j, "base_value", value.base_value);
    ReadField(j, "upgrade_add", value.upgrade_add);
    ReadField(j, "artifact2_add", value.artifact2_add);
    ReadField(j, "piece_add", value.piece_add);
}

void to_json(nlohmann::json& j, const EffectValue& value) { j = nlohmann::json{{"effect", value.effect}}; }

void from_json(const nlohmann::json& j, EffectValue& value) {
    std::optional<GrowthValue> effect;
    strict_json::ReadField(j, "effect", effect);
    value.effect = effect.value_or(GrowthValue{});
}

void to_json(nlohmann::json& j, const BuffEffect& effect) {
    j = nlohmann::json{{"targetstats", effect.targetstats},
                       {"buffvalue", effect.buffvalue},
                       {"upgrade_add", effect.upgrade_add},
                       {"artifact2_add", effect.artifact2_add},
                       {"piece_add", effect.piece_add}};
}

void from_json(const nlohmann::json& j, BuffEffect& effect) {
    using strict_json::ReadField;
    ReadField(j, "targetstats", effect.targetstats);
    ReadField(j, "buffvalue", effect.buffvalue);
    ReadField(j, "upgrade_add", effect.upgrade_add);
    ReadField(j, "artifact2_add", effect.artifact2_add);
    ReadField(j, "piece_add", effect.piece_add);
}

void to_json(nlohmann::json& j, const BuffEffectValue& value) { j = nlohmann::json{{"effect", value.effect}}; }

void from_json(const nlohmann::json& j, BuffEffectValue& value) { strict_json::ReadField(j, "effect", value.effect); }

void to_json(nlohmann::json& j, const DotEffect& effect) {
    j = nlohmann::json{{"time", effect.time}, {"ratio", effect.ratio}};
}

void from_json(const nlohmann::json& j, DotEffect& effect) {
    strict_json::ReadField(j, "time", effect.time);
    strict_json::ReadField(j, "ratio", effect.ratio);
}

void to_json(nlohmann::json& j, const DotEffectValue& value) { j = nlohmann::json{{"effect", value.effect}}; }

void from_json(const nlohmann::json& j, DotEffectValue& value) { strict_json::ReadField(j, "effect", value.effect); }

}  // namespace plumvale::CharacterDatas
