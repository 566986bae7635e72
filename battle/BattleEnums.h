// The definitions' enumerations under the names the battle code uses (plumvale::Stats, ...).
#pragma once

#include "gamedata/definitions/CharacterEnums.h"

namespace plumvale {

using CharacterDatas::AttackType;
using CharacterDatas::BuffStats;
using CharacterDatas::eDotType;
using CharacterDatas::EnumAbilityType;
using CharacterDatas::JobType;
using CharacterDatas::RangeType;
using CharacterDatas::SkillTarget;
using CharacterDatas::SkillTargetPriority;
using CharacterDatas::Stats;

/// The ten stats, HP to AttackDelay, in array order.
inline constexpr int kStatCount = 10;

}  // namespace plumvale
