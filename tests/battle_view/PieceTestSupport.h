// Fighter pieces for tests: the piece template's objects built in code, a board cell, and a
// combatant placed on a side.
#pragma once

#include <memory>
#include <string>

#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle_view/InGameCharacter.h"
#include "battle_view/RankIcon.h"
#include "engine/core/GameObject.h"
#include "engine/media/Renderer.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/ui/SpriteRenderer.h"
#include "player/CharacterSettingData.h"

namespace battle_view_test {

/// A cell at a world position.
class TestTile final : public engine::Component, public plumvale::ICharacterTile {
public:
    int index = 0;
    int GetTileIndex() const override { return index; }
    engine::Vector3 TilePosition() const override { return GetTransform().Position(); }
};

/// The objects of the piece template: "Spine" (skeleton, renderer, the seven anchors),
/// "ConditionStatus" with its four bars and the MP holder, "RankIcon" with its badge renderer.
/// Anchors sit at distinct local heights so tests can tell them apart: anchor i at y = i + 1.
template <class Piece>
Piece& MakePiece(const std::string& name, engine::Vector3 position = {}, const char* skipAnchor = nullptr) {
    auto& root = engine::GameObject::Create(name);
    root.GetTransform().SetPosition(position);
    auto& spine = engine::GameObject::Create("Spine", &root);
    spine.AddComponent<engine::SkeletonRenderer>();
    spine.AddComponent<engine::Renderer>();
    for (std::size_t i = 0; i < plumvale::InGameCharacter::kSpotNames.size(); ++i) {
        const char* anchor = plumvale::InGameCharacter::kSpotNames[i];
        if (skipAnchor != nullptr && std::string(anchor) == skipAnchor) continue;
        auto& spot = engine::GameObject::Create(anchor, &spine);
        spot.GetTransform().SetLocalPosition(engine::Vector3{0.0f, static_cast<float>(i + 1), 0.0f});
    }
    auto& bars = engine::GameObject::Create("ConditionStatus", &root);
    auto& mp = engine::GameObject::Create("Mp", &bars);
    for (const char* bar : {"HPProgress", "HPProgressDirect"}) {
        engine::GameObject::Create(bar, &bars).AddComponent<engine::SpriteRenderer>();
    }
    for (const char* bar : {"MPProgress", "MPProgressDirect"}) {
        engine::GameObject::Create(bar, &mp).AddComponent<engine::SpriteRenderer>();
    }
    auto& badge = engine::GameObject::Create("RankIcon", &root);
    badge.AddComponent<engine::SpriteRenderer>();
    badge.AddComponent<plumvale::RankIcon>();
    return root.AddComponent<Piece>();
}

/// A combatant of `id` (a null record when empty) on a new side of `type` at cell `cell`; the side
/// is kept by the returned holder.
struct PlacedUnit {
    std::shared_ptr<plumvale::BattleMode_CharacterGroup> side;
    std::shared_ptr<plumvale::BattleMode_Character> unit;
};

inline PlacedUnit PlaceUnit(plumvale::GroupType type, int cell = 0, const std::string& id = {}) {
    PlacedUnit placed;
    placed.side = std::make_shared<plumvale::BattleMode_CharacterGroup>(type);
    if (id.empty()) {
        placed.unit = std::make_shared<plumvale::BattleMode_Character>(
            std::shared_ptr<const plumvale::IBattleCharacterRecord>(), 1);
    } else {
        placed.unit = std::make_shared<plumvale::BattleMode_Character>(
            std::make_shared<const plumvale::CharacterSettingData>(id), 1);
    }
    placed.side->AddCharacter(placed.unit, cell);
    return placed;
}

}  // namespace battle_view_test
