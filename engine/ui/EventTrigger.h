// engine::EventTrigger: a component whose entries map pointer event types to callbacks, for
// screens that bind presses, drags or hovering instead of clicks.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Copyable.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// An event trigger takes every pointer event type, with or without an entry for it, so pointer
/// events stop at its object (a drag on it does not reach a scroll view above unless a derived
/// component passes it on). Derived components override OnPointerEvent and call the base to run
/// the entries.
class EventTrigger : public Copyable<EventTrigger>, public PointerReceiver {
public:
    static constexpr const char* kComponentName = "EventTrigger";

    struct Entry {
        PointerEventType type = PointerEventType::Click;
        UiEvent<PointerEvent&> callbacks;
    };
    /// In the order added; several entries may share a type and all run.
    std::vector<Entry> entries;

    /// A new entry of `type` with one runtime callback; returns the entry.
    Entry& AddEntry(PointerEventType type, std::function<void(PointerEvent&)> callback);
    /// Removes every entry.
    void ClearEntries() { entries.clear(); }

    bool ReceivesPointer(PointerEventType /*type*/) const override { return true; }
    /// Runs the entries of the event's type.
    void OnPointerEvent(PointerEvent& event) override;
};

}  // namespace engine
