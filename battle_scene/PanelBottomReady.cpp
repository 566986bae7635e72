// PanelBottomReady: the two slides.
#include "battle_scene/PanelBottomReady.h"

#include "battle_scene/HudEase.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace plumvale {

void PanelBottomReady::ShowUpAnimation() {
    engine::RectTransform& rt = engine::RectTransform::Of(GetGameObject());
    engine::Tweens::Kill(rt);
    EaseBy(engine::UiTweens::MoveAnchoredY(rt, 0.0f, animationTime), showupCurve);
}

void PanelBottomReady::ShowDownAnimation() {
    engine::RectTransform& rt = engine::RectTransform::Of(GetGameObject());
    engine::Tweens::Kill(rt);
    engine::UiTweens::MoveAnchoredY(rt, yValue, animationTime).SetEase(engine::Ease::CubicIn);
}

}  // namespace plumvale
