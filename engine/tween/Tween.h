// engine::Tween: the handle of one tween (a value animated over time), or of any tween or
// sequence where they are used alike (e.g. as an item of a sequence).
#pragma once

#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

/// Made by the Tweens functions; see TweenHandle for what every handle offers.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    /// Engine use: Tweens and Sequence make handles.
    explicit Tween(detail::NodePtr node) : TweenHandle(std::move(node)) {}

    /// Ease::Unset takes TweenSettings::DefaultEase. Not for a sequence (warning).
    Tween& SetEase(Ease ease) {
        detail::TweenOps::SetEase(node_, ease);
        return *this;
    }
    /// Eases by `curve`: its time axis is the progress 0..1, its value the eased progress.
    Tween& SetEase(Curve curve) {
        detail::TweenOps::SetEase(node_, std::move(curve));
        return *this;
    }
    /// Seconds of one cycle. Takes effect from the next step; a restart replays with it. Not for
    /// a sequence, nor inside one (warning). Negative or non-finite: 0, with a warning.
    Tween& SetDuration(float seconds) {
        detail::TweenOps::SetDuration(node_, seconds);
        return *this;
    }
};

}  // namespace engine
