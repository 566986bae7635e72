// HudEase: easing a HUD tween by a curve set in the scene, linear while the scene gives none.
#pragma once

#include "battle_view/EffectCurve.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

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

/// A fresh slide of the rectangle's anchored y to `y` over `seconds`, its running slide stopped.
inline engine::Tween SlideY(engine::RectTransform& rect, float y, float seconds) {
    engine::Tweens::Kill(rect);
    return engine::UiTweens::MoveAnchoredY(rect, y, seconds);
}

/// The scene's slide curve `type`, or none without a curve holder.
inline engine::Curve SlideCurve(const EffectCurve* curves, eCurveType type) {
    return curves != nullptr ? curves->Get(type) : engine::Curve();
}

}  // namespace plumvale
