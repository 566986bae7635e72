// engine::PointerInput: the pointer state of the current frame (pressed, held, released,
// position) and the device back key, kept by the UI event system from the input queue.
#pragma once

#include "engine/core/Vector2.h"

namespace engine {

/// Read during or after the input phase of a frame; the state is that frame's. Pointer 0 is the
/// primary pointer (the first finger or the left mouse button). Fed by Input::Post (tests) or
/// the app's input queue; needs a running Engine.
class PointerInput {
public:
    static bool PressedThisFrame(int pointerId = 0);
    static bool ReleasedThisFrame(int pointerId = 0);
    static bool Held(int pointerId = 0);
    /// The last known position in screen pixels (0, 0 before any event).
    static Vector2 Position(int pointerId = 0);
    /// The device back key was pressed this frame.
    static bool BackKeyPressed();
};

}  // namespace engine
