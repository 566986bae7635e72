// The tween-driven button.
#include "ui/TweenButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventTrigger.h"

namespace plumvale {

// Awake wires pointer events to the button. The handlers read the tween when an event fires, not
// when they are added, so one set after Awake is still used.
void TweenButton::Awake() {
    auto& trigger = GetGameObject().AddComponent<engine::EventTrigger>();
    // Captured instead of a bare pointer, so an event that outlives the button finds nothing and
    // does nothing.
    engine::Ref<TweenButton> self(this);
    trigger.AddEntry(engine::PointerEventType::Down, [self](engine::PointerEvent&) {
        if (TweenButton* b = self.Get()) b->tween_.Play();
    });
    trigger.AddEntry(engine::PointerEventType::Up, [self](engine::PointerEvent&) {
        if (TweenButton* b = self.Get()) b->tween_.Rewind();
    });
    trigger.AddEntry(engine::PointerEventType::Click, [self](engine::PointerEvent&) {
        if (TweenButton* b = self.Get()) b->OnPointerClick();
    });
}

void TweenButton::OnPointerClick() { onClickEvent.Invoke(); }

}  // namespace plumvale
