// The fading block: open and close, immediately or over 0.25 s of unscaled time.
#include "ui/CanvasGroupControl.h"

#include "engine/core/ClockType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace plumvale {

// Shows and hides a block through its canvas group's alpha and raycast flag, either at once or
// with a fade. Each opening and closing method first kills the running fade, so the latest call
// decides the final state. Without a canvas group no fade or flag change happens, though children
// may still be switched.
engine::CanvasGroup* CanvasGroupControl::canvasGroup() {
    if (!cg.IsAlive()) {
        if (auto* own = GetComponent<engine::CanvasGroup>()) cg = own;
    }
    return cg.Get();
}

bool CanvasGroupControl::IsOpen() {
    engine::CanvasGroup* group = canvasGroup();
    return group != nullptr && group->Alpha() != 0.0f;
}

void CanvasGroupControl::KillFades() {
    if (engine::CanvasGroup* group = canvasGroup()) engine::Tweens::Kill(*group);
}

void CanvasGroupControl::SetChildrenActive(bool active) {
    for (engine::GameObject* child : GetGameObject().Children()) child->SetActive(active);
}

void CanvasGroupControl::ImmediateltyOpen() {
    if (closewithdeactivate) SetChildrenActive(true);
    engine::CanvasGroup* group = canvasGroup();
    if (group == nullptr) return;
    // Must come before the alpha is set, or a fade still running would overwrite it on its next
    // step.
    KillFades();
    group->SetAlpha(1.0f);
    group->blocksRaycasts = true;
}

void CanvasGroupControl::ImmediateltyClose() {
    if (!closewithdeactivate) SetChildrenActive(false);
    engine::CanvasGroup* group = canvasGroup();
    if (group == nullptr) return;
    KillFades();
    group->SetAlpha(0.0f);
    group->blocksRaycasts = false;
}

void CanvasGroupControl::Open() {
    if (closewithdeactivate) SetChildrenActive(true);
    engine::CanvasGroup* group = canvasGroup();
    if (group == nullptr) return;
    KillFades();
    // Set before the fade starts, so the block already catches touches while it is still nearly
    // transparent.
    group->blocksRaycasts = true;
    engine::UiTweens::Fade(*group, 1.0f, kFadeSeconds).SetClock(engine::ClockType::Unscaled);
}

void CanvasGroupControl::Close() {
    engine::CanvasGroup* group = canvasGroup();
    if (group == nullptr) return;
    KillFades();
    // The control may be destroyed before the fade ends, so the callback holds a Ref instead of
    // this.
    engine::Ref<CanvasGroupControl> self(this);
    // Children and raycasts stay on until the fade completes. If Open comes first, it kills this
    // fade and the callback does not run, so the reopened block keeps its children.
    engine::UiTweens::Fade(*group, 0.0f, kFadeSeconds).SetClock(engine::ClockType::Unscaled).OnCompleted([self] {
        CanvasGroupControl* control = self.Get();
        if (control == nullptr) return;
        if (control->closewithdeactivate) control->SetChildrenActive(false);
        if (engine::CanvasGroup* g = control->canvasGroup()) g->blocksRaycasts = false;
    });
}

}  // namespace plumvale
