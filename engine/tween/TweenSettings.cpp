// The global tween settings, stored in the running engine's tween runner.
#include "engine/tween/TweenSettings.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/detail/TweenRunner.h"

namespace engine {

using detail::TweenRunner;

Ease TweenSettings::DefaultEase() { return TweenRunner::Get().defaultEase; }

void TweenSettings::SetDefaultEase(Ease ease) {
    // Unset is replaced before storing, so code that falls back on this default gets a real ease
    // from here.
    TweenRunner::Get().defaultEase = ease == Ease::Unset ? kInitialDefaultEase : ease;
}

bool TweenSettings::NewTweensIgnoreWorldTimeScale() { return TweenRunner::Get().newTweensIgnoreWorldTimeScale; }

void TweenSettings::SetNewTweensIgnoreWorldTimeScale(bool ignore) {
    TweenRunner::Get().newTweensIgnoreWorldTimeScale = ignore;
}

float TweenSettings::GlobalSpeed() { return static_cast<float>(TweenRunner::Get().globalSpeed); }

void TweenSettings::SetGlobalSpeed(float factor) {
    // 0 passes and holds tweens still. The isfinite test is needed for NaN, which a comparison
    // with 0 would let through.
    if (!std::isfinite(factor) || factor < 0.0f) {
        Log::Warning("TweenSettings::SetGlobalSpeed: refused " + std::to_string(factor) + "; the speed factor stays " +
                     std::to_string(GlobalSpeed()));
        return;
    }
    TweenRunner::Get().globalSpeed = factor;
}

// The ease and clock defaults matter only to tweens made or set to Unset later, but the speed is
// read every frame, so resetting it also changes the pace of running tweens.
void TweenSettings::ResetDefaults() {
    TweenRunner& runner = TweenRunner::Get();
    runner.defaultEase = kInitialDefaultEase;
    runner.newTweensIgnoreWorldTimeScale = false;
    runner.globalSpeed = 1.0;
}

}  // namespace engine
