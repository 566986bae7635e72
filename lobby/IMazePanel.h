// IMazePanel: the lobby's maze panel as the maze entrance opens it with a floor's line-up and the
// stage party popup closes it after a maze day change (the maze panel implements it).
#pragma once

#include "lobby/MazeLineUp.h"

namespace plumvale {

/// A component of the lobby scene. Main thread only.
class IMazePanel {
public:
    virtual ~IMazePanel() = default;
    /// Shows the running floor (floor 1 when no run is stored) with `lineup` and opens the panel.
    virtual void Set(const MazeLineUp& lineup) = 0;
    virtual void Close() = 0;
};

}  // namespace plumvale
