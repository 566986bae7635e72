// HeadlessBoardTiles: a board of 2 x 12 plain tiles for runs and tests without the scene's tile
// manager: the lane anchors, the tiles with their names and tags, nothing drawn.
#pragma once

#include <array>

#include "battle_scene/IBoardTiles.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace plumvale {

/// Builds its tiles when it wakes: lane anchors "UserSide{y}" and "EnemySide{y}" as children,
/// user tiles mirrored and placed x * -1.02 along their lane, enemy tiles x * 1.02; named
/// "UserTile_{n}" / "EnemyTile_{n}" with n = index + 1 and tagged "UserTile" / "EnemyTile".
class HeadlessBoardTiles final : public engine::Component, public IBoardTiles {
public:
    static constexpr float kTileGapX = 1.02f;

    using IBoardTiles::GetTile;
    CharacterTile* GetTile(GroupType side, TilePos position) override;

protected:
    void Awake() override;

private:
    std::array<std::array<engine::Ref<CharacterTile>, 12>, 2> tiles_;
};

}  // namespace plumvale
