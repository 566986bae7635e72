// engine::Input: the running engine's input queue. Platforms and tests post raw events; the
// frame's input phase makes them this frame's events for systems and components to read.
#pragma once

#include <span>

#include "engine/core/InputEvent.h"

namespace engine {

/// All need a running Engine (std::logic_error otherwise).
class Input {
public:
    /// Queues an event for the input phase of the next Tick (also when posted during a frame).
    static void Post(const InputEvent& event);
    /// The events of the current frame, in posting order; valid until the next Tick begins.
    static std::span<const InputEvent> FrameEvents();
    /// True in a frame whose events include the back key.
    static bool BackKeyDown();
};

}  // namespace engine
