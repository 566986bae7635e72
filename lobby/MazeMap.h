// MazeMap: the map object of a maze floor: its spawn points, its camera and the monsters
// standing on it.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"
#include "gamedata/tables/StageCharacter.h"
#include "lobby/MazeLobbyMonster.h"
#include "lobby/MazeMapInfo.h"

namespace plumvale {

/// At the root of every map template "GUI/Prefabs/Maze/MazeMap<n>". While it lives its camera
/// is one of the scene letterbox's cameras and draws the engine's built-in layers only. Main
/// thread only.
class MazeMap final : public engine::Copyable<MazeMap> {
public:
    static constexpr const char* kComponentName = "MazeMap";

    /// The spawn points, in order; set in the template.
    std::vector<engine::Ref<engine::GameObject>> transforms;
    /// The template of one standing monster.
    std::shared_ptr<const engine::ObjectTemplate> monster;
    /// The first camera among the map's children, found when the map awakes.
    engine::Ref<engine::Camera> cam;
    /// The `MazeMapInfo` on the same object, found when the map awakes.
    engine::Ref<MazeMapInfo> mapinfo;
    std::vector<engine::Ref<MazeLobbyMonster>> monsters;

    /// Clears the map, then stands monster i of `characters` at spawn point i in list order.
    /// Monsters beyond the spawn points are not stood (logged). False when a monster cannot be
    /// set up (no definition); those before it stay.
    bool SetMonsters(const std::vector<StageDatas::Character>& characters);
    /// Destroys every standing monster.
    void ClearMonsters();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace plumvale
