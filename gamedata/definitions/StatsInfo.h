// The base stats of a character definition, each with its growth factors.
#pragma once

#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"

#include "gamedata/definitions/CharacterEnums.h"

namespace plumvale::CharacterDatas {

struct StatsInfo {
    /// The base of one stat and its growth factors.
    struct Value {
        float value_base = 0;     ///< base value of the stat
        float value_2 = 0;        ///< multiplier of the base at rank 2
        float value_3 = 0;        ///< multiplier of the base at rank 3
        float affinity_add = 0;   ///< fraction of the ranked base added per affinity level
        float artifact1_add = 0;  ///< scale of the stat artifact's growth curve
        float piece_add = 0;      ///< fraction of the ranked base added per character-piece level

        /// `value_3` for rank 3, `value_2` for rank 2, 1 for every other rank.
        float GetRankValue(int rank) const;

        friend bool operator==(const Value&, const Value&) = default;
    };

    Value HP;
    Value MP;
    Value MpRecovery;
    Value P_ATK;
    Value M_ATK;
    Value P_DEF;
    Value M_DEF;
    Value CRIT;
    Value CDI;
    Value AttackDelay;

    /// The field named like `s`; none for `None` or a number outside the ten stats.
    const Value* GetStatsValue(Stats s) const;
    Value* GetStatsValue(Stats s);

    /// The artifact growth curve: 0 when level < 0, else (level * 0.14 + 0.3) * maxvalue in
    /// 32-bit floats in that order.
    static float GetGrowthCurveCalculator(float maxvalue, int level);

    friend bool operator==(const StatsInfo&, const StatsInfo&) = default;
};

/// The stored fields, in reading order (core/RecordFields.h).
constexpr auto RecordFields(const StatsInfo::Value*) {
    return std::tuple(record::Member("value_base", &StatsInfo::Value::value_base),
                      record::Member("value_2", &StatsInfo::Value::value_2),
                      record::Member("value_3", &StatsInfo::Value::value_3),
                      record::Member("affinity_add", &StatsInfo::Value::affinity_add),
                      record::Member("artifact1_add", &StatsInfo::Value::artifact1_add),
                      record::Member("piece_add", &StatsInfo::Value::piece_add));
}

void to_json(nlohmann::json& j, const StatsInfo::Value& value);
void from_json(const nlohmann::json& j, StatsInfo::Value& value);
/// The stored fields, in reading order (core/RecordFields.h).
constexpr auto RecordFields(const StatsInfo*) {
    return std::tuple(record::Member("HP", &StatsInfo::HP), record::Member("MP", &StatsInfo::MP),
                      record::Member("MpRecovery", &StatsInfo::MpRecovery), record::Member("P_ATK", &StatsInfo::P_ATK),
                      record::Member("M_ATK", &StatsInfo::M_ATK), record::Member("P_DEF", &StatsInfo::P_DEF),
                      record::Member("M_DEF", &StatsInfo::M_DEF), record::Member("CRIT", &StatsInfo::CRIT),
                      record::Member("CDI", &StatsInfo::CDI), record::Member("AttackDelay", &StatsInfo::AttackDelay));
}

void to_json(nlohmann::json& j, const StatsInfo& info);
void from_json(const nlohmann::json& j, StatsInfo& info);

}  // namespace plumvale::CharacterDatas
