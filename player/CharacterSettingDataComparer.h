// The list order of owned characters: higher grade first, then id.
#pragma once

#include "player/CharacterSettingData.h"

namespace plumvale {

struct CharacterSettingDataComparer {
    /// Negative when `x` comes first: the higher `grade` of the definitions first (a missing
    /// definition counts as grade 0), equal grades by `id` ascending (ordinal).
    static int Compare(const CharacterSettingData& x, const CharacterSettingData& y);
    /// Strict weak order for sorting.
    bool operator()(const CharacterSettingData& x, const CharacterSettingData& y) const { return Compare(x, y) < 0; }
};

}  // namespace plumvale
