// Tap, long press and drag forwarding.
#include "ui/PressButton.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Wait.h"

namespace plumvale {

namespace {
// Tells a tap, a hold and a drag apart with a few shared flags. A press starts HoldTimer, which
// counts in steps of kHoldStep while press is set; on reaching time it runs onPress and clears
// clickAble. OnPointerUp clicks if clickAble still holds and no drag is on, then makes the button
// ready for the next press. Drag events clear press, so the loop stops at its next check, and go
// on to the scroll list.
constexpr float kHoldStep = 0.1f;
}

void PressButton::Set(std::function<void()> pressed, std::function<void()> click, float seconds,
                      engine::ScrollRect* scrollList) {
    clickAble = true;
    onPress = std::move(pressed);
    onClick = std::move(click);
    time = seconds;
    scroll = scrollList;
}

void PressButton::OnPointerDown() {
    press = true;
    StopRoutine(holdTimer_);
    holdTimer_ = StartRoutine(HoldTimer());
}

engine::Routine PressButton::HoldTimer() {
    float timer = 0.0f;
    while (press) {
        timer += kHoldStep;
        co_await engine::WaitForSeconds(kHoldStep);
        // The threshold is met on whole steps: a time of 0.25 fires after the third wait, at about
        // 0.3 s, and a time of 0 after the first.
        if (timer >= time) {
            if (onPress) onPress();
            clickAble = false;
            co_return;
        }
    }
}

void PressButton::OnPointerUp() {
    // EndDrag clears drag, so a drag suppresses the click only if Up arrives before EndDrag.
    if (clickAble && onClick && !drag) onClick();
    press = false;
    clickAble = true;
}

void PressButton::OnPointerEvent(engine::PointerEvent& event) {
    engine::ScrollRect* list = scroll.Get();
    switch (event.type) {
        case engine::PointerEventType::Down:
            OnPointerDown();
            break;
        case engine::PointerEventType::Up:
            OnPointerUp();
            break;
        case engine::PointerEventType::BeginDrag:
            press = false;
            drag = true;
            if (list != nullptr) list->BeginDrag(event);
            break;
        case engine::PointerEventType::Drag:
            press = false;
            if (list != nullptr) list->Drag(event);
            break;
        case engine::PointerEventType::EndDrag:
            press = false;
            drag = false;
            if (list != nullptr) list->EndDrag(event);
            break;
        default:
            break;
    }
    EventTrigger::OnPointerEvent(event);
}

void PressButton::OnCloned(const engine::CloneMap& map) { scroll = map.Remap(scroll); }

}  // namespace plumvale
