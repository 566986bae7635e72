// The fade-in group.
#include "ui/FadeGroup.h"

#include "engine/core/ClockType.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace plumvale {

// Fades a canvas group in and makes sure that disabling or destroying the object ends the fade
// fully visible. Awake keeps a group that is already set, else takes the object's own or adds one.
void FadeGroup::Awake() {
    if (group.IsAlive()) return;
    auto* own = GetComponent<engine::CanvasGroup>();
    group = own != nullptr ? own : &GetGameObject().AddComponent<engine::CanvasGroup>();
}

void FadeGroup::OnCloned(const engine::CloneMap& map) { group = map.Remap(group); }

// The fade starts from the current alpha, so a row that should appear from nothing needs
// SetVisible(false) first.
void FadeGroup::PlayFadeIn(float fadeTime, float delay) {
    engine::CanvasGroup* g = group.Get();
    if (g == nullptr) return;
    started_ = true;
    tween = engine::UiTweens::Fade(*g, 1.0f, fadeTime).SetDelay(delay).SetClock(engine::ClockType::Scaled);
    g->blocksRaycasts = true;
}

void FadeGroup::SetVisible(bool on) {
    engine::CanvasGroup* g = group.Get();
    if (g == nullptr) return;
    // Killed before the alpha is written, as a running fade would overwrite it.
    engine::Tweens::Kill(*g);
    g->SetAlpha(on ? 1.0f : 0.0f);
    g->blocksRaycasts = on;
}

void FadeGroup::EndFade() {
    if (!started_) return;
    SetVisible(true);
    tween.Kill();
}

void FadeGroup::OnDisable() { EndFade(); }
void FadeGroup::OnDestroy() { EndFade(); }

}  // namespace plumvale
