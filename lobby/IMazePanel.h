// IMazePanel: the lobby's maze panel as the stage party popup closes it after a maze day change
// (the maze panel implements it).
#pragma once

namespace plumvale {

/// A component of the lobby scene. Main thread only.
class IMazePanel {
public:
    virtual ~IMazePanel() = default;
    virtual void Close() = 0;
};

}  // namespace plumvale
