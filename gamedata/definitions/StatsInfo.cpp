// Base stats: rank multipliers, the artifact curve and the stored form.
#include "gamedata/definitions/StatsInfo.h"

#include <nlohmann/json.hpp>

#include "core/RecordJson.h"

namespace plumvale::CharacterDatas {
namespace {

// The fields in the order of `Stats`.
constexpr StatsInfo::Value StatsInfo::*kFields[] = {
    &StatsInfo::HP,    &StatsInfo::MP,    &StatsInfo::MpRecovery, &StatsInfo::P_ATK, &StatsInfo::M_ATK,
    &StatsInfo::P_DEF, &StatsInfo::M_DEF, &StatsInfo::CRIT,       &StatsInfo::CDI,   &StatsInfo::AttackDelay,
};

}  // namespace

float StatsInfo::Value::GetRankValue(int rank) const {
    if (rank == 3) return value_3;
    if (rank == 2) return value_2;
    // Rank 1 has no stored multiplier; its base counts as it is.
    return 1.0f;
}

const StatsInfo::Value* StatsInfo::GetStatsValue(Stats s) const {
    const int index = static_cast<int>(s);
    // The number of `s` indexes `kFields`, so that table must follow the order of `Stats`, and the
    // 10 here must match its length.
    if (index < 0 || index >= 10) return nullptr;
    return &(this->*kFields[index]);
}

StatsInfo::Value* StatsInfo::GetStatsValue(Stats s) {
    // Casting const away is allowed because this overload runs on a non-const object. The range
    // check stays in one place, and a null result passes through.
    return const_cast<Value*>(static_cast<const StatsInfo*>(this)->GetStatsValue(s));
}

float StatsInfo::GetGrowthCurveCalculator(float maxvalue, int level) {
    // Level 0 is not cut off: it already gives 0.3 of `maxvalue`. At level 5 with `maxvalue` 2 the
    // factor is 0.7 + 0.3 = 1, so the result is about 2.
    if (level < 0) return 0.0f;
    const float scaled = static_cast<float>(level) * 0.14f;
    const float curve = scaled + 0.3f;
    return curve * maxvalue;
}

void to_json(nlohmann::json& j, const StatsInfo::Value& value) { record::WriteJson(j, value); }

void from_json(const nlohmann::json& j, StatsInfo::Value& value) { record::ReadJson(j, value); }

void to_json(nlohmann::json& j, const StatsInfo& info) { record::WriteJson(j, info); }

void from_json(const nlohmann::json& j, StatsInfo& info) { record::ReadJson(j, info); }

}  // namespace plumvale::CharacterDatas
