// PanelBottomReady: the two slides.
#include "battle_scene/PanelBottomReady.h"

#include "battle_scene/HudEase.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace plumvale {

// Slides the strip's own rect between anchored y 0, where it is shown, and the hidden yValue; each
// call only starts a tween towards its target.
void PanelBottomReady::ShowUpAnimation() {
    EaseBy(SlideY(engine::RectTransform::Of(GetGameObject()), 0.0f, animationTime), showupCurve);
}

void PanelBottomReady::ShowDownAnimation() {
    SlideY(engine::RectTransform::Of(GetGameObject()), yValue, animationTime).SetEase(engine::Ease::CubicIn);
}

}  // namespace plumvale
