// PanelBottomReady: the strip of preparation controls at the bottom of the battle screen.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/tween/Curve.h"

namespace plumvale {

/// Slides up while a round is prepared and down at round start, on the default clock of new
/// tweens. Main thread only.
class PanelBottomReady final : public engine::Copyable<PanelBottomReady> {
public:
    float animationTime = 0.25f;
    /// The hidden anchored y.
    float yValue = -250.0f;
    // Set in the scene.
    engine::Curve showupCurve;

    void Open() { ShowUpAnimation(); }
    void Close() { ShowDownAnimation(); }
    void Show(bool on) { on ? ShowUpAnimation() : ShowDownAnimation(); }
    /// Anchored y to 0 over `animationTime` following `showupCurve`.
    void ShowUpAnimation();
    /// Anchored y to `yValue` over `animationTime`, ease InCubic.
    void ShowDownAnimation();
};

}  // namespace plumvale
