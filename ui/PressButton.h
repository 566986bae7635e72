// PressButton: a button that tells a tap from a long press, and passes drags to the scroll list
// behind it.
#pragma once

#include <functional>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/ScrollRect.h"

namespace plumvale {

/// A tap gives `onClick`; holding for `time` gives `onPress` and no click on release; a drag
/// gives neither and scrolls `scroll`. The press and release reach `OnPointerDown` and
/// `OnPointerUp` directly; entries of the trigger run after. Main thread only.
class PressButton : public engine::Copyable<PressButton, engine::EventTrigger> {
public:
    bool clickAble = false;
    /// Long-press threshold, seconds of game time, checked in steps of 0.1 s.
    float time = 0.0f;
    /// The pointer is held.
    bool press = false;
    bool drag = false;
    std::function<void()> onClick;
    std::function<void()> onPress;
    /// The scroll list that receives the drags; may be none.
    engine::Ref<engine::ScrollRect> scroll;

    void Set(std::function<void()> pressed, std::function<void()> click, float seconds, engine::ScrollRect* scrollList);

    /// Starts the hold timer; the timer of an earlier press stops, so a tap followed at once by
    /// a hold cannot fire the long press early (or twice).
    void OnPointerDown();
    /// Clicks unless the press became a long press or a drag.
    void OnPointerUp();

    void OnPointerEvent(engine::PointerEvent& event) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine HoldTimer();

    engine::RoutineHandle holdTimer_;
};

}  // namespace plumvale
