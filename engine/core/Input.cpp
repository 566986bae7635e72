// Input: the running engine's input queue.
#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/detail/EngineState.h"

namespace engine {

// Posts go to queuedInput while both readers look at frameInput, so posting during a frame does
// not change what that frame's readers see.
void Input::Post(const InputEvent& event) { detail::EngineState::Current().queuedInput.push_back(event); }

std::span<const InputEvent> Input::FrameEvents() { return detail::EngineState::Current().frameInput; }

bool Input::BackKeyDown() {
    const auto& events = detail::EngineState::Current().frameInput;
    return std::any_of(events.begin(), events.end(),
                       [](const InputEvent& e) { return e.type == InputEvent::Type::BackKey; });
}

}  // namespace engine
