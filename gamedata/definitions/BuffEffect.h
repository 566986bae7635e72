// One stat changed by a buff or debuff ability, with its amount and growth.
#pragma once

#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"

#include "gamedata/definitions/BuffStatChange.h"
#include "gamedata/definitions/CharacterEnums.h"

namespace plumvale {
class BattleMode_Character;
}

namespace plumvale::CharacterDatas {

struct BuffEffect {
    BuffStats targetstats = BuffStats::HP;  ///< stored as its number
    float buffvalue = 0;
    float upgrade_add = 0;
    float artifact2_add = 0;
    float piece_add = 0;

    /// The amount: the growth formula of `GrowthValue::Get_Value` with `buffvalue` as the base.
    float Get_Value(int upgrade, float artifactvalue, int piecelevel) const;

    /// The battle's stat change for this entry, with the same amount. `character` is not read;
    /// it may be null.
    BuffStatChange Get_Value(const BattleMode_Character* character, int upgrade, float artifactvalue,
                             int piecelevel) const;

    friend bool operator==(const BuffEffect&, const BuffEffect&) = default;
};

/// The stored fields, in reading order (core/RecordFields.h).
constexpr auto RecordFields(const BuffEffect*) {
    return std::tuple(record::Member("targetstats", &BuffEffect::targetstats),
                      record::Member("buffvalue", &BuffEffect::buffvalue),
                      record::Member("upgrade_add", &BuffEffect::upgrade_add),
                      record::Member("artifact2_add", &BuffEffect::artifact2_add),
                      record::Member("piece_add", &BuffEffect::piece_add));
}

void to_json(nlohmann::json& j, const BuffEffect& effect);
void from_json(const nlohmann::json& j, BuffEffect& effect);

}  // namespace plumvale::CharacterDatas
