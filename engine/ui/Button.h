// engine::Button: a control that runs its click listeners when tapped.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Takes Click events; other pointer events pass on to the objects above it.
class Button final : public Copyable<Button, Selectable> {
public:
    static constexpr const char* kComponentName = "Button";

    /// Bound listeners come from the scene or template; screens add runtime ones.
    UiEvent<> onClick;

    /// What a tap does: the listeners run when the button is interactable. Returns whether they ran.
    bool Press();

    bool ReceivesPointer(PointerEventType type) const override { return type == PointerEventType::Click; }
    void OnPointerEvent(PointerEvent& event) override;
};

}  // namespace engine
