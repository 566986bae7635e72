// HeadlessBoardTiles: builds and finds the plain tiles.
#include "battle_scene/HeadlessBoardTiles.h"

#include <string>

#include "battle_scene/CharacterTile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/SpriteRenderer.h"

namespace plumvale {

// Builds both sides of the board in one pass when the object wakes and afterwards only answers
// look-ups. Each of the 3 lanes gets an anchor per side, and each of its 4 columns gets one user
// and one enemy tile, stored under the same index. Until this has run, GetTile returns null even
// for valid positions.
void HeadlessBoardTiles::Awake() {
    for (int y = 0; y < 3; ++y) {
        engine::GameObject& userLane = engine::GameObject::Create("UserSide" + std::to_string(y), &GetGameObject());
        engine::GameObject& enemyLane = engine::GameObject::Create("EnemySide" + std::to_string(y), &GetGameObject());
        for (int x = 0; x < 4; ++x) {
            // Counts down a column first: x = 2, y = 1 gives 7, so the tiles are named
            // "UserTile_8" and "EnemyTile_8".
            const int index = x * 3 + y;
            for (int side = 0; side < 2; ++side) {
                const bool user = side == 0;
                engine::GameObject& object =
                    engine::GameObject::Create((user ? "UserTile_" : "EnemyTile_") + std::to_string(index + 1));
                object.AddComponent<engine::SpriteRenderer>();
                auto& tile = object.AddComponent<CharacterTile>();
                const float offset = kTileGapX * static_cast<float>(x);
                // The sides spread in opposite directions from their anchors: at x = 3 the user
                // tile sits at -3.06 and the enemy tile at 3.06.
                tile.Initialize(user ? &userLane : &enemyLane, {static_cast<float>(x), static_cast<float>(y)},
                                {user ? -offset : offset, 0.0f, 0.0f}, engine::Color::White());
                if (user) object.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
                object.SetTag(user ? "UserTile" : "EnemyTile");
                tiles_[static_cast<std::size_t>(side)][static_cast<std::size_t>(index)] = tile;
            }
        }
    }
}

CharacterTile* HeadlessBoardTiles::GetTile(GroupType side, TilePos position) {
    if (side != GroupType::Left && side != GroupType::Right) return nullptr;
    if (position.x < 0 || position.x > 3 || position.y < 0 || position.y > 2) return nullptr;
    // Must use the same formula as Awake. The checks above keep it within the 12 entries, as x =
    // 3, y = 2 gives 11.
    return tiles_[static_cast<std::size_t>(ToIndex(side))][static_cast<std::size_t>(position.x * 3 + position.y)].Get();
}

}  // namespace plumvale
