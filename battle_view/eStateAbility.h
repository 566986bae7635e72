// eStateAbility: the states a piece shows effects and icons for (the damage-over-time kinds are
// the static data's eDotType).
#pragma once

#include <string_view>

#include "gamedata/definitions/CharacterEnums.h"

namespace plumvale {

enum class eStateAbility { Special_Shield = 0, Special_Stun = 1, Special_Silent = 2, Special_Aggro = 3, None = 4 };

using CharacterDatas::BuffStats;
using CharacterDatas::eDotType;

/// The value's own name ("None" out of range).
constexpr std::string_view StateAbilityName(eStateAbility state) {
    switch (state) {
        case eStateAbility::Special_Shield:
            return "Special_Shield";
        case eStateAbility::Special_Stun:
            return "Special_Stun";
        case eStateAbility::Special_Silent:
            return "Special_Silent";
        case eStateAbility::Special_Aggro:
            return "Special_Aggro";
        default:
            return "None";
    }
}

}  // namespace plumvale
