// FadeGroup: a canvas-group fade-in that a recycled or disabled row never leaves half done.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace plumvale {

/// Main thread only.
class FadeGroup : public engine::Copyable<FadeGroup> {
public:
    /// Added to the object at creation when none is set.
    engine::Ref<engine::CanvasGroup> group;
    /// The last fade started.
    engine::Tween tween;

    /// Fades to alpha 1 over `fadeTime` after `delay` (seconds, scaled clock); raycasts on at once.
    void PlayFadeIn(float fadeTime, float delay);
    /// Kills the group's fades; alpha 1 and raycasts on, or alpha 0 and raycasts off.
    void SetVisible(bool on);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    /// Once a fade was started: fully visible, and the fade killed.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EndFade();
    bool started_ = false;
};

}  // namespace plumvale
