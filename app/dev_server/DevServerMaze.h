// The development server's maze: the floors file its runs follow.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "protocol/Messages.h"

namespace plumvale::devserver {

/// The floors of every maze run, in order, from the text of "dev_server/maze.json" (read at each
/// request): {"floors": [{"stage": <maze stage number>, "isSpecial": <bool>}, ...]}, `isSpecial`
/// false when left out. A floor's rewards are the row of its `stage` in the maze-stage table
/// (`SD_MazeStageInfo`): `reward`, and `specialreward` as well on a special floor. None when the
/// text does not read as such a list.
///
/// The maze's endpoints keep the day's entries and the run in the player state's `gameMeta.maze`
/// (DevServerMaze.cpp says how).
std::optional<std::vector<pt::PtMazeStage>> ReadMazeFloors(std::string_view json);

}  // namespace plumvale::devserver
