// MazeMapInfo: the battle map a maze map template stands for.
#pragma once

#include "engine/core/Copyable.h"
#include "gamedata/tables/StageMapInfo.h"

namespace plumvale {

/// On the root of every maze map template, beside its `MazeMap`. Main thread only.
class MazeMapInfo final : public engine::Copyable<MazeMapInfo> {
public:
    static constexpr const char* kComponentName = "MazeMapInfo";

    /// The floor battle's map: its name and round presentation.
    StageDatas::MapInfo mapinfo;
};

}  // namespace plumvale
