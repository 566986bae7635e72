// engine::PointerEvent and engine::PointerReceiver: what the UI event system delivers to the
// components under the pointer.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UiHit.h"

namespace engine {

enum class PointerEventType {
    /// Pressed on the element.
    Down,
    /// Released after a press on the element (delivered to the one that got Down).
    Up,
    /// Released over the element that was pressed, with no drag in between.
    Click,
    /// The pointer moved beyond the drag threshold while held.
    BeginDrag,
    Drag,
    EndDrag,
    /// The pointer came over the element (or one of its children) / left it.
    Enter,
    Exit,
};

/// "Down", "Click", ...: the type's name, for logs.
const char* PointerEventName(PointerEventType type);

/// One delivery. Receivers may change `used` to tell later receivers of the same delivery that
/// it was handled; the event system itself does not look at it.
struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    int pointerId = 0;
    /// Screen pixels, origin lower left.
    Vector2 position;
    /// Movement since the previous pointer position.
    Vector2 delta;
    Vector2 pressPosition;
    bool dragging = false;
    /// The top UI element under `position` when the event was made (object nullptr: none).
    UiHit hit;
    /// The object that received Down for this press, when it still exists.
    Ref<GameObject> pressTarget;
    bool used = false;
};

/// Implemented by components that take pointer events. The event system sends each event to
/// the first object, from the element hit upwards, that has an enabled receiver for its type,
/// and there to every such receiver. Enter and Exit go to every object entered or left.
class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;
    virtual bool ReceivesPointer(PointerEventType type) const = 0;
    virtual void OnPointerEvent(PointerEvent& event) = 0;
};

}  // namespace engine
