// The component of a maze map object that gives a maze floor its map and presentation.
#pragma once

#include "engine/core/Copyable.h"
#include "gamedata/tables/StageMapInfo.h"

namespace plumvale {

/// Set on the maze map object (its template file binds `mapinfo`); the maze builds the floor's
/// StageInfo with it. Copied with the object when the template is instantiated.
class MazeMapInfo : public engine::Copyable<MazeMapInfo> {
public:
    StageDatas::MapInfo mapinfo;
};

}  // namespace plumvale
