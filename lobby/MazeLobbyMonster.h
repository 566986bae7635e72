// MazeLobbyMonster: one monster of a maze floor standing on the floor's map: its figure with the
// rank's skin and its job and tribe icons.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteRenderer.h"

namespace plumvale {

/// Made from the map's monster template under one of its spawn points. Main thread only.
class MazeLobbyMonster final : public engine::Copyable<MazeLobbyMonster> {
public:
    static constexpr const char* kComponentName = "MazeLobbyMonster";
    /// The sorting layer of the standing figure.
    static constexpr const char* kSortingLayer = "IngameLayer_Contents";

    std::string id;
    std::int32_t rank = 0;
    engine::Ref<engine::SpriteRenderer> sprite_job;
    engine::Ref<engine::SpriteRenderer> sprite_tribe;
    /// The object that receives the battle skeleton.
    engine::Ref<engine::GameObject> character;

    /// Keeps id and rank, shows the icons and loads the battle skeleton with the skin
    /// "Star<rank>", looping "Idle". False, with an error naming the id, for a character
    /// without a definition; a skeleton that does not load is logged with its address.
    bool Set(const std::string& characterId, std::int32_t characterRank);

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
