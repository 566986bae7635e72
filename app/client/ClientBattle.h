// The battle side of the client's run: the player's goods and progress that a stage result
// changes.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace plumvale::client {

/// The player's goods and progress, to report what a stage result changed.
struct PlayerSnapshot {
    std::map<std::string, std::int64_t> amounts;
    std::int32_t normalStageId = 0;
    std::int32_t hardStageId = 0;

    static PlayerSnapshot Take();
    /// "gold 15000 -> 15700 (+700), ..." for every amount that changed; "nothing" otherwise.
    std::string ChangesTo(const PlayerSnapshot& after) const;
};

}  // namespace plumvale::client
