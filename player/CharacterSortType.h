// The keys by which the roster sorts, descending.
#pragma once

#include <cstdint>

namespace plumvale {

/// The character-sort popup names this `Popup_CharacterSort::SortType` (an alias of this
/// type), declared here because the player state sorts by it.
enum class CharacterSortType : std::int32_t {
    Grade = 0,
    Overall = 1,
    PATK = 2,
    MATK = 3,
    PDEF = 4,
    MDEF = 5,
};

}  // namespace plumvale
