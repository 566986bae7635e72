// engine::Layout: running the layout controllers at once instead of waiting for the frame's
// layout pass.
#pragma once

namespace engine {

class RectTransform;

class Layout {
public:
    /// Runs every enabled layout controller on active objects at and below `rect` now (deepest
    /// first), so sizes and positions read right after are final.
    static void RebuildNow(RectTransform& rect);
    /// Engine use: the frame's layout pass over every enabled controller.
    static void RebuildActive();
};

}  // namespace engine
