// Button: clicks.
#include "engine/ui/Button.h"

namespace engine {

// Runs the click listeners on a tap or a direct Press call, and marks the event used only if they
// ran.
bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerEvent(PointerEvent& event) {
    if (event.type == PointerEventType::Click && Press()) event.used = true;
}

}  // namespace engine
