// The growth effect overlay: placing and playing the outcome's effect, the timed close and the tap.
#include "characters/Popup_ReinforceEffect.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiSpace.h"
#include "ui/AudioFXManager.h"

namespace plumvale {

// Shows one of three particle effects at a given world position and closes again after `duration`
// or on a tap, whichever comes first. Playing opens the canvas group, picks and places the effect,
// then starts the timer. A tap cancels that timer before closing, so it can't fire later into a
// newly opened overlay.
void Popup_ReinforceEffect::Awake() {
    auto rectOf = [](const engine::Ref<engine::ParticleSystem>& fx) -> engine::Ref<engine::RectTransform> {
        engine::ParticleSystem* system = fx.Get();
        return system != nullptr ? system->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    };
    // A rect that is already assigned wins; the lookup only fills empty ones. Without a rect the
    // effect still plays, but where it already stands.
    if (rt_success.Get() == nullptr) rt_success = rectOf(fx_success);
    if (rt_fail.Get() == nullptr) rt_fail = rectOf(fx_fail);
    if (rt_puzzle.Get() == nullptr) rt_puzzle = rectOf(fx_puzzle);
}

void Popup_ReinforceEffect::PlayEffect(float x, float y, bool success, bool puzzle) {
    CanvasGroupControl::ImmediateltyOpen();
    for (const auto* fx : {&fx_success, &fx_fail, &fx_puzzle}) {
        if (engine::ParticleSystem* system = fx->Get()) system->GetGameObject().SetActive(true);
    }
    engine::Camera* camera = engine::Camera::Main();
    // The point goes from world to screen and then into `popupCanvas` coordinates, with the same
    // camera both ways, because an anchored position is local to the canvas.
    const engine::Vector2 screen = engine::UiSpace::WorldToScreen({x, y, 0.0f}, camera);
    // Failure is the default, so `puzzle` matters only together with `success`: false with true
    // still plays `fx_fail`, without the sound.
    engine::Ref<engine::ParticleSystem>* chosen = &fx_fail;
    engine::Ref<engine::RectTransform>* rect = &rt_fail;
    if (success) {
        AudioFXManager::Instance()->PlayOneShot(sound_success, 0.0f);
        chosen = puzzle ? &fx_puzzle : &fx_success;
        rect = puzzle ? &rt_puzzle : &rt_success;
    }
    if (engine::RectTransform* placed = rect->Get()) {
        if (engine::RectTransform* area = popupCanvas.Get()) {
            placed->SetAnchoredPosition(engine::UiSpace::ScreenToLocal(*area, screen, camera));
        }
    }
    if (engine::ParticleSystem* system = chosen->Get()) system->Play();
    Invoke([this] { ImmediateltyClose(); }, duration);
}

void Popup_ReinforceEffect::ImmediateltyClose() {
    // The class name is needed here: an unqualified call would call this method again without end.
    CanvasGroupControl::ImmediateltyClose();
    if (engine::ParticleSystem* system = fx_success.Get()) system->Stop();
    if (engine::ParticleSystem* system = fx_fail.Get()) system->Stop();
}

void Popup_ReinforceEffect::OnPointerClick(engine::PointerEvent&) {
    CancelInvoke();
    CanvasGroupControl::ImmediateltyClose();
}

bool Popup_ReinforceEffect::ReceivesPointer(engine::PointerEventType type) const {
    // Clicks are the one event type accepted, matching the single case `OnPointerEvent` handles; a
    // new type has to be added in both.
    return type == engine::PointerEventType::Click;
}

void Popup_ReinforceEffect::OnPointerEvent(engine::PointerEvent& event) {
    if (event.type == engine::PointerEventType::Click) OnPointerClick(event);
}

void Popup_ReinforceEffect::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    fx_success = map.Remap(fx_success);
    fx_fail = map.Remap(fx_fail);
    fx_puzzle = map.Remap(fx_puzzle);
    rt_success = map.Remap(rt_success);
    rt_fail = map.Remap(rt_fail);
    rt_puzzle = map.Remap(rt_puzzle);
    popupCanvas = map.Remap(popupCanvas);
}

}  // namespace plumvale
