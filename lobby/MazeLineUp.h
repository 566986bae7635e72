// MazeLineUp: the enemy line-up of one maze floor, its draw from the maze tables and its stored
// form (compact JSON scrambled with the player's user id).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/tables/SD_MazeLineUpInfo.h"
#include "gamedata/tables/SD_MazeStageInfo.h"
#include "gamedata/tables/StageCharacter.h"

namespace plumvale {

/// A plain record; its JSON lists "mapId" then "monsters" {"characters": [...]}, each character
/// "rank", "position", "id". Main thread only (the draws use the engine's random source, the
/// stored form the current player's user id).
struct MazeLineUp {
    struct Monsters {
        /// In drawing order; `position` is the enemy board cell (0 to 11), distinct in one line-up.
        std::vector<StageDatas::Character> characters;
    };

    /// "MazeMap{n}" with n from 1 to 26.
    std::string mapId;
    Monsters monsters;

    /// A new line-up for floor `stage`: the map, the monster count by the floor's weights, then
    /// per monster (normal floors) its monster and cell, or (special floors) the first row's
    /// whole group with cells. None, with an error logged, when the floor has no stage row, no
    /// line-up rows for the drawn count, or more monsters than the 12 enemy cells.
    static std::optional<MazeLineUp> GenerateLineUp(int stage, bool special);
    /// The same draw over given tables: `floor` is the floor's stage row (none: no row), and the
    /// line-up rows of the floor and the drawn count are taken from `lineUpRows` in their order.
    static std::optional<MazeLineUp> GenerateLineUp(int stage, bool special, const SD_MazeStageInfo::RowData* floor,
                                                    std::span<const SD_MazeLineUpInfo::RowData* const> lineUpRows);

    /// The stored form: the compact JSON scrambled with `UserDataManager::uid`; logged. None,
    /// with an error logged, while no user is signed in (no key).
    static std::optional<std::string> Encryption(const MazeLineUp& lineup);
    /// The line-up read back from a stored form, or none (logged) when the text does not
    /// unscramble and read under the current user id (another user's text, damaged text) or
    /// places monsters off the enemy side's 12 cells or two on one cell.
    static std::optional<MazeLineUp> Decryption(std::string_view text);

    /// The compact JSON of the record (the unscrambled stored form).
    static std::string ToJson(const MazeLineUp& lineup);
};

void to_json(nlohmann::ordered_json& j, const MazeLineUp::Monsters& monsters);
void from_json(const nlohmann::json& j, MazeLineUp::Monsters& monsters);
void to_json(nlohmann::ordered_json& j, const MazeLineUp& lineup);
void from_json(const nlohmann::json& j, MazeLineUp& lineup);

}  // namespace plumvale
