// engine::TweenSettings: the tween layer's global settings (default ease, whether new tweens
// ignore the world time scale, the global speed factor), kept per engine.
#pragma once

#include "engine/tween/Ease.h"

namespace engine {

/// The settings live in the running engine's tween state, so every engine (and every test's fresh
/// engine) starts from the defaults: QuadOut, world time for new tweens, speed 1. Main thread
/// only; each call needs a running Engine (std::logic_error otherwise).
class TweenSettings {
public:
    /// The ease of tweens made from now on that set none (and of Ease::Unset).
    static Ease DefaultEase();
    /// Ease::Unset puts back kInitialDefaultEase.
    static void SetDefaultEase(Ease ease);

    /// Whether tweens made from now on run on the unscaled clock (true) or on game time (false,
    /// the default). Captured by each tween when it is made; SetClock or SetIgnoreWorldTimeScale
    /// on a tween overrides it. Changing it never moves a tween that already exists to another clock.
    static bool NewTweensIgnoreWorldTimeScale();
    static void SetNewTweensIgnoreWorldTimeScale(bool ignore);

    /// The factor every tween's frame delta is multiplied by, read every frame: a change speeds up
    /// or slows down every existing tween from the next frame on. 1 at start. A negative or
    /// non-finite value is refused with a warning and the factor is left unchanged.
    static float GlobalSpeed();
    static void SetGlobalSpeed(float factor);

    /// All three settings back to their initial values. Tweens are left as they are.
    static void ResetDefaults();
};

}  // namespace engine
