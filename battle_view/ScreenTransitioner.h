// ScreenTransitioner: the wipe between rounds: an image sweeps across the screen and the round's
// resources change while it covers the screen.
#pragma once

#include <functional>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Curve.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

class ScreenTransitioner : public engine::Copyable<ScreenTransitioner, CanvasGroupControl> {
public:
    /// The sweep's easing (set in the scene); linear when empty.
    engine::Curve tweeningCurve;
    /// Seconds of the sweep.
    float moveDuration = 2.0f;

    /// The wipe: image from -screen width to +screen width over moveDuration while the panel is
    /// open; `changeResources` runs at half the sweep (world time), the panel closes at its end.
    engine::Routine StartTransition(std::function<void()> changeResources);
    /// The wipe image: the first child's rect transform, taken at start.
    engine::RectTransform* Image() const { return imgTf.Get(); }

protected:
    void Start() override;

private:
    engine::Ref<engine::RectTransform> imgTf;
};

}  // namespace plumvale
