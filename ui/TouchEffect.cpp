// The touch feedback kept across scenes.
#include "ui/TouchEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/ui/PointerInput.h"
#include "ui/ParticleController.h"

namespace plumvale {
namespace {

// Tracks the pointer as a two-state machine: Awake prepares both particle systems, then Update
// runs each frame with mousedown recording whether a press is being followed. While idle only a
// new press matters; while held the drag effect is moved until a release ends the cycle. Either
// effect may be missing without disturbing the state.
void AddController(engine::ParticleSystem* system) {
    if (system == nullptr) return;
    engine::GameObject& object = system->GetGameObject();
    ParticleController* controller = object.GetComponent<ParticleController>();
    if (controller == nullptr) controller = &object.AddComponent<ParticleController>();
    controller->Init();
}

void MoveTo(engine::ParticleSystem* system, engine::Vector3 at) {
    if (system != nullptr) system->GetTransform().SetPosition(at);
}

}  // namespace

void TouchEffect::Awake() {
    engine::DontDestroyOnLoad(GetGameObject());
    AddController(ps_touch.Get());
    AddController(ps_drag.Get());
}

void TouchEffect::Update() {
    engine::Camera* camera = cam.Get();
    if (camera == nullptr) return;
    const engine::Vector2 pointer = engine::PointerInput::Position(0);
    engine::Vector3 at = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    // Depth is dropped after the conversion, so the effects lie on the z = 0 plane whatever depth
    // the camera gives.
    at.z = 0.0f;
    engine::ParticleSystem* drag = ps_drag.Get();
    if (!mousedown) {
        if (!engine::PointerInput::PressedThisFrame(0)) return;
        mousedown = true;
        // Moved before it plays, so that no particles start where the previous drag ended.
        MoveTo(drag, at);
        if (drag != nullptr) drag->Play(true);
        return;
    }
    MoveTo(drag, at);
    if (!engine::PointerInput::ReleasedThisFrame(0)) return;
    engine::ParticleSystem* touch = ps_touch.Get();
    MoveTo(touch, at);
    if (touch != nullptr) touch->Play(true);
    if (drag != nullptr) drag->Stop(true);
    mousedown = false;
}

}  // namespace plumvale
