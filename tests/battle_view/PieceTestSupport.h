// Test support for fighter pieces: a piece with the anchors its template needs, and a board cell.
#pragma once

#include <string>

#include "battle_view/InGameCharacter.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "gamedata/definitions/CharacterSpotSO.h"

namespace battle_view_test {

/// A cell at a fixed world position.
class TestTile final : public engine::Component, public plumvale::ICharacterTile {
public:
    int index = 0;
    int GetTileIndex() const override { return index; }
    engine::Vector3 TilePosition() const override { return GetTransform().Position(); }
};

/// A component to run routines on.
class RoutineHost final : public engine::Component {};

/// A piece of type T (UserCharacter or EnemyCharacter) with the "Spine" child and its seven
/// anchors, set up at `rank` without a character record.
template <class T>
T& MakePiece(const std::string& name, int rank = 1) {
    auto& object = engine::GameObject::Create(name);
    auto& spine = engine::GameObject::Create("Spine", &object);
    for (const char* spot : plumvale::InGameCharacter::kSpotNames) engine::GameObject::Create(spot, &spine);
    auto& piece = object.AddComponent<T>();
    piece.SetData(nullptr, plumvale::CharacterSpotSO{}, rank);
    return piece;
}

/// A cell object at `position` with cell number `index`.
inline TestTile& MakeTile(engine::Vector3 position, int index = 0) {
    auto& object = engine::GameObject::Create("Tile" + std::to_string(index));
    object.GetTransform().SetPosition(position);
    auto& tile = object.AddComponent<TestTile>();
    tile.index = index;
    return tile;
}

}  // namespace battle_view_test
