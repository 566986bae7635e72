// SidePanelTweener: the resting position and the two slides.
#include "battle_scene/SidePanelTweener.h"

#include "battle_scene/HudEase.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace plumvale {

// Slides a panel between its resting position and a point beside it. OnEnable stores the resting
// position once, and both slides call it first, so a slide requested before the panel was enabled
// still has a position to measure from. OutsideX gives the outer end for both directions.
engine::RectTransform& SidePanelTweener::rectTf() { return engine::RectTransform::Of(GetGameObject()); }

void SidePanelTweener::OnEnable() {
    if (stored_) return;
    vOffsetPos_ = rectTf().AnchoredPosition();
    stored_ = true;
    effectCurve.Get();
}

// With a resting x of 120 and a MoveAmount of 200, a left panel goes to -80 and a right one to
// 320.
float SidePanelTweener::OutsideX() const {
    return Side == Direct_Side::Left ? vOffsetPos_.x - static_cast<float>(MoveAmount)
                                     : vOffsetPos_.x + static_cast<float>(MoveAmount);
}

void SidePanelTweener::PlayOpenTween(std::function<void()> callback) {
    OnEnable();
    engine::RectTransform& rect = rectTf();
    // Ends a slide still running, so two tweens do not compete for x.
    engine::Tweens::Kill(rect);
    rect.SetAnchoredPosition({OutsideX(), rect.AnchoredPosition().y});
    engine::Tween tween = EaseBy(engine::UiTweens::MoveAnchoredX(rect, vOffsetPos_.x, duration_Open),
                                 SlideCurve(effectCurve.Get(), eCurveType::MoveIn_CharacterDetail));
    tween.SetIgnoreWorldTimeScale(true);
    if (callback) tween.OnCompleted(std::move(callback));
}

void SidePanelTweener::PlayCloseTween(std::function<void()> callback) {
    OnEnable();
    engine::RectTransform& rect = rectTf();
    engine::Tweens::Kill(rect);
    // Starts from the current x, so closing halfway through an opening turns back without a jump.
    engine::Tween tween = EaseBy(engine::UiTweens::MoveAnchoredX(rect, OutsideX(), duration_Close),
                                 SlideCurve(effectCurve.Get(), eCurveType::MoveOut_CharacterDetail));
    tween.SetIgnoreWorldTimeScale(true);
    if (callback) tween.OnCompleted(std::move(callback));
}

}  // namespace plumvale
