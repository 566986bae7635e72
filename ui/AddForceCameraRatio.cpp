// Registers its camera with the scene's letterbox.
#include "ui/AddForceCameraRatio.h"

#include "engine/core/Engine.h"
#include "engine/ui/Letterbox.h"

namespace plumvale {
namespace {

engine::Letterbox* SceneLetterbox() {
    engine::Engine* running = engine::Engine::TryCurrent();
    return running == nullptr ? nullptr : running->FindObjectOfType<engine::Letterbox>();
}

}  // namespace

void AddForceCameraRatio::Awake() {
    engine::Letterbox* letterbox = SceneLetterbox();
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (letterbox == nullptr || camera == nullptr) return;
    camera_ = camera;
    letterbox->AddCamera(*camera, {0.5f, 0.5f});
    // Restarted, so the new camera is fitted now rather than at the letterbox's next pass.
    letterbox->SetEnabled(false);
    letterbox->SetEnabled(true);
}

void AddForceCameraRatio::OnDestroy() {
    engine::Camera* camera = camera_.Get();
    if (camera == nullptr) camera = GetComponent<engine::Camera>();
    if (camera == nullptr) return;
    if (engine::Letterbox* letterbox = SceneLetterbox()) letterbox->RemoveCamera(*camera);
}

}  // namespace plumvale
