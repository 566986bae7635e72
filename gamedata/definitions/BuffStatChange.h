// One stat change of a buff or debuff: the record the battle's duration buffs are built from.
#pragma once

#include "gamedata/definitions/CharacterEnums.h"

namespace plumvale::CharacterDatas {

/// The battle refers to it as its buff action's `BuffStats` record.
struct BuffStatChange {
    BuffStats targetstats = BuffStats::None;
    float add = 0;  ///< the amount added to the stat (negative amounts lower it)

    friend bool operator==(const BuffStatChange&, const BuffStatChange&) = default;
};

}  // namespace plumvale::CharacterDatas
