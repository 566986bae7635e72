// ShowMapSpawnEffect: the current map's spawn effect for a piece, reached without the map's own
// header (whose spawn-type enumeration repeats the static data's).
#pragma once

#include "engine/core/Transform.h"

namespace plumvale {

class BackgroundDirector;

/// The StageMap of `background`'s map spawns the effect of spawn type `type` (0 Landing, 1
/// Sliding) under `spot`; nothing without a background, a map or a StageMap on it.
void ShowMapSpawnEffect(BackgroundDirector* background, int type, engine::Transform& spot);

}  // namespace plumvale
