// Internal: the static data manager as the player state reaches it, or none.
#pragma once

#include "engine/core/Engine.h"
#include "gamedata/tables/GameDataManager.h"

namespace plumvale::player_detail {

/// The static data manager; none when no engine runs (headless use) or after it has been
/// destroyed at shut-down. Callers treat none as "not loaded".
inline const GameDataManager* StaticData() {
    if (GameDataManager::IsShutDown() || engine::Engine::TryCurrent() == nullptr) return nullptr;
    return GameDataManager::Instance();
}

}  // namespace plumvale::player_detail
