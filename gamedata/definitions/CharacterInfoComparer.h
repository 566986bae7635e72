// The list order of character definitions: higher grade first, then id.
#pragma once

#include "gamedata/definitions/CharacterInfo.h"

namespace plumvale::CharacterDatas {

struct CharacterInfoComparer {
    /// Negative when `a` comes first: higher `grade` first, then `id` ascending (ordinal).
    static int Compare(const CharacterInfo& a, const CharacterInfo& b);
    /// Strict weak order for sorting.
    bool operator()(const CharacterInfo& a, const CharacterInfo& b) const { return Compare(a, b) < 0; }
};

}  // namespace plumvale::CharacterDatas
