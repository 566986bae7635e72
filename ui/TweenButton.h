// TweenButton: a button animated by a prepared tween: played forward while pressed, rewound on
// release, with a click event.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiEvent.h"

namespace plumvale {

/// The tween stands for the object's authored tween: the owner builds it kept and paused
/// (SetKeepWhenDone, Pause) and hands it over with `SetTween`. Main thread only.
class TweenButton : public engine::Copyable<TweenButton> {
public:
    engine::UiEvent<> onClickEvent;

    void SetTween(engine::Tween tween) { tween_ = std::move(tween); }
    const engine::Tween& GetTween() const { return tween_; }

    /// Invokes `onClickEvent` (the same as the trigger's click entry).
    void OnPointerClick();

protected:
    /// Adds an event trigger with three entries: down plays the tween, up rewinds it, click
    /// invokes `onClickEvent`.
    void Awake() override;

private:
    engine::Tween tween_;
};

}  // namespace plumvale
