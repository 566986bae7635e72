// The two kinds of gacha, the key of the gacha tables and their lookups.
#pragma once

#include <cstdint>

namespace plumvale {

/// The gacha screen's panel base names this `GachaPanel::GachaType` (an alias of this type),
/// declared here because the static tables below the screens are keyed by it.
enum class GachaType : std::int32_t {
    Character = 0,
    StarCandy = 1,
};

}  // namespace plumvale
