// Input: the running engine's input queue.
#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/detail/EngineState.h"

namespace engine {

void Input::Post(const InputEvent& event) { Engine::Current().state_->queuedInput.push_back(event); }

std::span<const InputEvent> Input::FrameEvents() { return Engine::Current().state_->frameInput; }

bool Input::BackKeyDown() {
    const auto& events = Engine::Current().state_->frameInput;
    return std::any_of(events.begin(), events.end(),
                       [](const InputEvent& e) { return e.type == InputEvent::Type::BackKey; });
}

}  // namespace engine
