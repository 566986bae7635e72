// Base stats: rank multipliers, the artifact curve and the stored form.
#include "gamedata/definitions/StatsInfo.h"

#include <nlohmann/json.hpp>

#include "core/StrictJson.h"

namespace plumvale::CharacterDatas {
namespace {

// The fields in stat order, so the lookups and the stored form share one table.
constexpr StatsInfo::Value StatsInfo::*kFields[] = {
    &StatsInfo::HP,    &StatsInfo::MP,    &StatsInfo::MpRecovery, &StatsInfo::P_ATK, &StatsInfo::M_ATK,
    &StatsInfo::P_DEF, &StatsInfo::M_DEF, &StatsInfo::CRIT,       &StatsInfo::CDI,   &StatsInfo::AttackDelay,
};
constexpr const char* kNames[] = {"HP",    "MP",    "MpRecovery", "P_ATK", "M_ATK",
                                  "P_DEF", "M_DEF", "CRIT",       "CDI",   "AttackDelay"};

}  // namespace

float StatsInfo::Value::GetRankValue(int rank) const {
    if (rank == 3) return value_3;
    if (rank == 2) return value_2;
    return 1.0f;
}

const StatsInfo::Value* StatsInfo::GetStatsValue(Stats s) const {
    const int index = static_cast<int>(s);
    if (index < 0 || index >= 10) return nullptr;
    return &(this->*kFields[index]);
}

StatsInfo::Value* StatsInfo::GetStatsValue(Stats s) {
    return const_cast<Value*>(static_cast<const StatsInfo*>(this)->GetStatsValue(s));
}

float StatsInfo::GetGrowthCurveCalculator(float maxvalue, int level) {
    if (level < 0) return 0.0f;
    const float scaled = static_cast<float>(level) * 0.14f;
    const float curve = scaled + 0.3f;
    return curve * maxvalue;
}

void to_json(nlohmann::json& j, const StatsInfo::Value& value) {
    j = nlohmann::json{{"value_base", value.value_base},
                       {"value_2", value.value_2},
                       {"value_3", value.value_3},
                       {"affinity_add", value.affinity_add},
                       {"artifact1_add", value.artifact1_add},
                       {"piece_add", value.piece_add}};
}

void from_json(const nlohmann::json& j, StatsInfo::Value& value) {
    using strict_json::ReadField;
    ReadField(j, "value_base", value.value_base);
    ReadField(j, "value_2", value.value_2);
    ReadField(j, "value_3", value.value_3);
    ReadField(j, "affinity_add", value.affinity_add);
    ReadField(j, "artifact1_add", value.artifact1_add);
    ReadField(j, "piece_add", value.piece_add);
}

void to_json(nlohmann::json& j, const StatsInfo& info) {
    j = nlohmann::json::object();
    for (int i = 0; i < 10; ++i) j[kNames[i]] = info.*kFields[i];
}

void from_json(const nlohmann::json& j, StatsInfo& info) {
    for (int i = 0; i < 10; ++i) strict_json::ReadField(j, kNames[i], info.*kFields[i]);
}

}  // namespace plumvale::CharacterDatas
