// StageMap: the component of each map template that spawns the pieces' landing and sliding
// effects from the pool.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Copyable.h"
#include "engine/core/Transform.h"
#include "gamedata/definitions/CharacterSpotSO.h"

namespace plumvale {

class StageMap final : public engine::Copyable<StageMap> {
public:
    /// Spawn effect templates (each with a SpawnEffect at its root), indexed by eSpawnType.
    std::vector<std::shared_ptr<const engine::ObjectTemplate>> SpawnEffects;

    /// An instance of the effect of `type` from the pool under `parent` at local position 0 and
    /// scale 1, started and returned to the pool when its delay has passed. A type without a
    /// template logs an error and spawns nothing.
    void SpawnEffect(eSpawnType type, engine::Transform& parent);
};

}  // namespace plumvale
