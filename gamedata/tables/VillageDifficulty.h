// The difficulty of a village's stage list, the key of the village lookups and stage rules.
#pragma once

#include <cstdint>

namespace plumvale {

/// The stage map's village screen names this `Village::Difficulty` (an alias of this type),
/// declared here because the static lookups and the stage rules below the screens take it.
enum class VillageDifficulty : std::int32_t {
    None = 0,
    Normal = 1,
    Hard = 2,
};

}  // namespace plumvale
