// Display formats of the character stat lines and the maze constants.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace plumvale {

struct ConstData {
    /// Display format of each of the eight stat lines, by line position: 0 to 3 an integer
    /// with group separators, 4 and 5 a localization term whose translation is the format (a
    /// time in seconds), 6 and 7 a percentage with at most one decimal. Callers copy it and
    /// translate entries 4 and 5 before formatting.
    static constexpr std::array<std::string_view, 8> StatValueSuffix = {
        "{0:N0}",     "{0:N0}",     "{0:N0}", "{0:N0}", "UI_Lobby/Stat_Second", "UI_Lobby/Stat_Second",
        "{0:##0.#}%", "{0:##0.#}%",
    };
    /// The most monsters on one maze floor.
    static constexpr std::int32_t MazeMaxMonsterCount = 8;
    /// Exclusive upper bound of the map number of a maze floor ("MazeMap{0}", 1 to 26).
    static constexpr std::int32_t MazeMaxMapCount = 27;
    /// Maze chances per day.
    static constexpr std::int32_t MazeEntranceCount = 3;
    /// Monsters on a maze floor = this + the index drawn from the floor's probability list.
    static constexpr std::int32_t MazeMinMonsterCont = 4;
    /// Price in `Diamond` of one extra maze chance.
    static constexpr std::int32_t MazeTicketValue = 200;
};

}  // namespace plumvale
