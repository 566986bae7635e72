// The battle side of the client's run: the battle scene's parts made when "InGame" loads, and the
// player's goods and progress that a stage result changes.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace plumvale::client {

/// Makes the battle scene's parts in the loaded scene (the sample scene file holds only its
/// roots): round flow, board with its tiles and hand, spawner, currency, recruiting shop,
/// directing, HUD, drag arrow, sell button, victory and defeat panels. The pieces are the game's fighter
/// pieces; the sample has no effect roots, so their reactions land every attack and skill whole
/// when it is shown. Call from the scene-loaded hook of "InGame".
void BuildBattleScene();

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
