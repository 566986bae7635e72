// The player's stage and story progress, as the stage and episode rules read it.
#pragma once

#include <cstdint>
#include <map>

#include "gamedata/tables/EpisodeState.h"

namespace plumvale {

/// Registered by the player state at start-up (`GameDataManager::SetPlayerProgress`); the
/// rules ask it afresh on every call. Without a registration nothing is cleared or read.
class IPlayerProgress {
public:
    /// Side stories: chapter -> episode -> `New` or `Read`.
    using SubEpisodeMap = std::map<std::int32_t, std::map<std::int32_t, EpisodeState>>;

    virtual ~IPlayerProgress() = default;

    /// Last cleared normal-difficulty adventure stage; 0 before the first clear.
    virtual std::int32_t NormalStageId() const = 0;
    /// Last cleared normal-difficulty theme stage; 0 before the first clear.
    virtual std::int32_t ThemeNormalStageId() const = 0;
    /// Chapter and episode of the furthest main-story episode read (0 and 0: none).
    virtual std::int32_t MainChapter() const = 0;
    virtual std::int32_t MainEpisode() const = 0;
    /// The side-story states; none until the first game-progress section arrived.
    virtual const SubEpisodeMap* SubEpisodeOpen() const = 0;
};

}  // namespace plumvale
