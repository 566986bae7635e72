// TileManager: the two halves of the battle board as one grid of cells: cell number and grid
// position, the run-time layout, and the cells' entry and round animations.
#pragma once

#include <array>
#include <vector>

#include "battle/GroupType.h"
#include "battle_view/eDirectingType.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}

namespace plumvale {

/// What the tile manager uses of one board cell; the battle scene's cell component implements
/// it. Main thread only.
class ITileCell {
public:
    virtual ~ITileCell() = default;
    /// Joins `parent` at `localPosition` as cell (x, y) = `tileNum` with base colour `color`.
    virtual void Initialize(engine::GameObject* parent, engine::Vector2 tileNum, engine::Vector3 localPosition,
                            engine::Color color) = 0;
    /// Starts the cell's fade in.
    virtual void SetTileVisible() = 0;
    /// Starts the cell's fade out.
    virtual void SetTileHide() = 0;
    /// Activates the cell and plays its entry animation.
    virtual void PlaySpawn() = 0;
};

/// A grid position on one half: x the row (0 to 3), y the lane (0 to 2).
struct TileGridPos {
    int x = 0;
    int y = 0;
    friend bool operator==(const TileGridPos&, const TileGridPos&) = default;
};

/// One scene component. The grid holds 2 x 4 x 3 cells ([side, row, lane], side 0 the player's);
/// it is built on first read from the two cell lists, which the scene fills in cell-number order.
/// Listens to the directing messages "PlayDirecting" (argument eDirectingType) and
/// "ResetDirecting". Main thread only.
class TileManager final : public engine::Component {
public:
    static constexpr int kSides = 2;
    static constexpr int kRows = 4;
    static constexpr int kLanes = 3;
    using Grid = std::array<std::array<std::array<engine::Ref<ITileCell>, kLanes>, kRows>, kSides>;

    /// A cell template: an object with a component that implements ITileCell.
    engine::Ref<engine::GameObject> TilePrefab;
    /// Loop bounds of SpanwTile.
    int tilesize_x = kRows;
    int tilesize_y = kLanes;
    engine::Color color_usertile = engine::Color::White();
    engine::Color color_enemytile = engine::Color::White();
    /// The cells of each half in cell-number order (set in the scene).
    std::vector<engine::Ref<ITileCell>> usertilelist;
    std::vector<engine::Ref<ITileCell>> enemytilelist;
    /// Distance between two rows.
    float fTileGapX = 1.02f;
    /// Scaled seconds between two steps of the entry animation.
    float SpawnDelay = 0.0f;

    /// The grid; built on first read.
    Grid& tiles();
    /// The cell of `groupType` at grid position `pos`; null outside the grid or for an empty
    /// entry (callers pass board cells only).
    ITileCell* GetTile(GroupType groupType, TileGridPos pos);
    /// The cell of `groupType` with number `tileNum` (row x 3 + lane).
    ITileCell* GetTile(GroupType groupType, int tileNum);
    /// (index / 3, index % 3).
    static constexpr TileGridPos IndexToPos(int index) { return {index / 3, index % 3}; }

    /// StageInit: the entry animation; RoundStart: every cell fades out; SetNextRound: every
    /// cell fades in; other types: nothing.
    void PlayDirecting(eDirectingType type);
    /// Deactivates every cell's object (the entry animation activates them again).
    void ResetDirecting();
    /// Builds the layout at run time under the lane anchors "UserSide{y}" and "EnemySide{y}":
    /// player cells mirrored, running left from their anchor, enemy cells running right, named
    /// "UserTile_{n}" / "EnemyTile_{n}" (n = cell number + 1) and tagged "UserTile" /
    /// "EnemyTile". A missing lane anchor or cell template logs an error and builds nothing.
    void SpanwTile();

protected:
    void Awake() override;

private:
    engine::Routine EntryAnimation();
    template <class F>
    void ForEachCell(F&& visit);

    Grid t{};
    bool built_ = false;
};

}  // namespace plumvale
