// Popup_ReinforceEffect: the short overlay marking a growth's outcome with a particle effect at
// the grown part and, on success, a sound; it goes after a fixed time or at the first tap.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// The timed close runs on game time. Main thread only.
class Popup_ReinforceEffect : public engine::Copyable<Popup_ReinforceEffect, CanvasGroupControl>,
                              public engine::PointerReceiver {
public:
    static constexpr const char* kComponentName = "Popup_ReinforceEffect";

    engine::Ref<engine::ParticleSystem> fx_success;
    engine::Ref<engine::ParticleSystem> fx_fail;
    engine::Ref<engine::ParticleSystem> fx_puzzle;
    /// The effects' rectangles, taken when the popup is created.
    engine::Ref<engine::RectTransform> rt_success;
    engine::Ref<engine::RectTransform> rt_fail;
    engine::Ref<engine::RectTransform> rt_puzzle;
    /// Where positions are placed.
    engine::Ref<engine::RectTransform> popupCanvas;
    engine::SoundClip sound_success;
    /// Seconds the popup stays.
    float duration = 1.0f;

    /// Shows the popup at once and plays the effect of the outcome at world (`x`, `y`): the
    /// puzzle's or the success's with the sound, or the failure's alone; closes after
    /// `duration` seconds.
    void PlayEffect(float x, float y, bool success, bool puzzle);
    /// Hides at once and stops the success and failure effects.
    void ImmediateltyClose() override;
    /// A tap: the timed close is cancelled and the popup hides at once.
    virtual void OnPointerClick(engine::PointerEvent& event);

    bool ReceivesPointer(engine::PointerEventType type) const override;
    void OnPointerEvent(engine::PointerEvent& event) override;
    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};

}  // namespace plumvale
