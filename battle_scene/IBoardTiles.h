// IBoardTiles: where the board finds its tiles (the scene's tile manager implements it;
// HeadlessBoardTiles stands in for tests and headless runs).
#pragma once

#include "battle/GroupType.h"

namespace plumvale {

class CharacterTile;

/// A grid position on one side: x the row (0 to 3), y the lane (0 to 2).
struct TilePos {
    int x = 0;
    int y = 0;
    friend bool operator==(const TilePos&, const TilePos&) = default;
};

/// (index / 3, index % 3).
constexpr TilePos IndexToPos(int index) { return {index / 3, index % 3}; }

/// Implemented by a scene component, found by type. Main thread only.
class IBoardTiles {
public:
    virtual ~IBoardTiles() = default;
    /// The side's tile at `position`, or null outside the 4 x 3 grid.
    virtual CharacterTile* GetTile(GroupType side, TilePos position) = 0;
    /// The side's tile with index `index` (0 to 11), or null outside.
    CharacterTile* GetTile(GroupType side, int index) {
        return index >= 0 && index < 12 ? GetTile(side, IndexToPos(index)) : nullptr;
    }
};

}  // namespace plumvale
