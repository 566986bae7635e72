// EventTrigger: entries by pointer event type.
#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::Entry& EventTrigger::AddEntry(PointerEventType type, std::function<void(PointerEvent&)> callback) {
    Entry& entry = entries.emplace_back();
    entry.type = type;
    if (callback) entry.callbacks.Add(std::move(callback));
    return entry;
}

void EventTrigger::OnPointerEvent(PointerEvent& event) {
    // Entries added by a callback run from the next event on.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
        // Invoke works on a snapshot, so a callback that adds entries does not disturb it.
        if (entries[i].type == event.type) entries[i].callbacks.Invoke(event);
    }
}

}  // namespace engine
