// HudEase: easing a HUD tween by a curve set in the scene, linear while the scene gives none.
#pragma once

#include "battle_view/EffectCurve.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tween.h"

namespace plumvale {

/// An empty curve would hold the tween at its start; such a tween stays linear instead.
inline engine::Tween& EaseBy(engine::Tween& tween, const engine::Curve& curve) {
    if (!curve.Empty()) tween.SetEase(curve);
    return tween;
}
inline engine::Tween EaseBy(engine::Tween&& tween, const engine::Curve& curve) {
    if (!curve.Empty()) tween.SetEase(curve);
    return tween;
}

/// The scene's slide curve `type`, or none without a curve holder.
inline engine::Curve SlideCurve(const EffectCurve* curves, eCurveType type) {
    return curves != nullptr ? curves->Get(type) : engine::Curve();
}

}  // namespace plumvale
