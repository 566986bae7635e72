// engine::Selectable: the base of the controls that take pointer input (buttons, toggles,
// sliders, input fields) and their interactable state.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class RectTransform;

class Selectable : public Component, public PointerReceiver {
public:
    /// The control's own switch; see IsInteractable.
    bool interactable = true;

    /// Interactable itself, enabled on an active object, and every canvas group above allows
    /// interaction.
    bool IsInteractable() const;
    RectTransform& GetRectTransform() const;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
    /// Adds the RectTransform when missing.
    void Awake() override;
};

}  // namespace engine
