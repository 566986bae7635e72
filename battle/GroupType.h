// GroupType: the side of a battle; arrays of the two sides are indexed by it.
#pragma once

#include <cstdint>

namespace plumvale {

enum class GroupType : std::int32_t {
    Left = 0,   ///< the player's side
    Right = 1,  ///< the enemy side
    None = 2,
};

/// The array index of a side (Left 0, Right 1).
constexpr int ToIndex(GroupType type) { return static_cast<int>(type); }

/// The opposing side of Left or Right; None for None.
constexpr GroupType Opposite(GroupType type) {
    return type == GroupType::Left ? GroupType::Right : type == GroupType::Right ? GroupType::Left : GroupType::None;
}

}  // namespace plumvale
