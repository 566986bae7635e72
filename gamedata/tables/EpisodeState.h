// The state of one story episode.
#pragma once

#include <cstdint>

namespace plumvale {

/// The story screen's episode item names this `EpisodeItem::EpisodeState` (an alias of this
/// type). The player state stores `New` and `Read` per side-story episode; the episode rules
/// (`GameDataManager::Get_EpisodeState`) give all four.
enum class EpisodeState : std::int32_t {
    Locked = 0,
    New = 1,
    Read = 2,
    NeedPrev = 3,
};

}  // namespace plumvale
