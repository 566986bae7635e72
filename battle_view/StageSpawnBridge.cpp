// The map's spawn effect for a piece.
#include "battle_view/StageSpawnBridge.h"

#include "battle_view/BackgroundDirector.h"
#include "battle_view/StageMap.h"
#include "engine/core/GameObject.h"

namespace plumvale {

// Goes from director to map to StageMap, testing each for null, and casts the plain int to
// eSpawnType at the last step; a missing link returns without a log.
void ShowMapSpawnEffect(BackgroundDirector* background, int type, engine::Transform& spot) {
    engine::GameObject* map = background != nullptr ? background->Map() : nullptr;
    StageMap* stage = map != nullptr ? map->GetComponentInChildren<StageMap>(true) : nullptr;
    if (stage != nullptr) stage->SpawnEffect(static_cast<eSpawnType>(type), spot);
}

}  // namespace plumvale
