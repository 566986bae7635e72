// engine::StoryContinueMarker: the continue-input UI of the story runtime, where a tap goes on
// past a line that waits for input.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/story/StoryUI.h"

namespace engine {

/// Its canvas group decides whether taps reach it (blocksRaycasts) and whether its controls take
/// them (interactable); commands that hand input to other screens hide it and clear both.
class StoryContinueMarker final : public Copyable<StoryContinueMarker, StoryUI> {
public:
    static constexpr const char* kComponentName = "StoryContinueMarker";

    /// A tap (bound to the template's button): StoryEngine::Continue.
    void Continue();
};

}  // namespace engine
