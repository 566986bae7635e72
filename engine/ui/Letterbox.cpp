// Letterbox: viewport fitting to an aspect ratio.
#include "engine/ui/Letterbox.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Screen.h"

namespace engine {

// Gives each listed camera a viewport of the target aspect, as shares of the screen from 0 to 1.
// Refit skips entries whose camera is gone, and Join and Leave edit the list of the letterbox
// found in the scene. Adding does not look for an earlier entry of the same camera; with two, the
// later anchor wins.
void Letterbox::AddCamera(Camera& camera, Vector2 anchor) { cameras.push_back({Ref<Camera>(camera), anchor}); }

void Letterbox::RemoveCamera(const Camera& camera) {
    // Entries whose camera no longer exists go in the same sweep.
    std::erase_if(cameras, [&](const Entry& e) { return e.camera.Get() == &camera || !e.camera; });
}

Rect Letterbox::ViewportFor(Vector2 anchor) const {
    float screen = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    if (!(targetAspect > 0.0f)) return {0.0f, 0.0f, 1.0f, 1.0f};
    float width = 1.0f;
    float height = 1.0f;
    if (screen > targetAspect) {
        // Screen 2.0 with target 1.6 gives width 0.8; anchor 0.5 then puts half of the spare 0.2
        // on the left, so x is 0.1.
        width = targetAspect / screen;
    } else {
        height = screen / targetAspect;
    }
    float ax = std::clamp(anchor.x, 0.0f, 1.0f);
    float ay = std::clamp(anchor.y, 0.0f, 1.0f);
    return {(1.0f - width) * ax, (1.0f - height) * ay, width, height};
}

void Letterbox::Refit() {
    for (const Entry& e : cameras) {
        if (Camera* camera = e.camera.Get()) camera->viewportRect = ViewportFor(e.anchor);
    }
}

Letterbox* Letterbox::InScene() {
    Engine* running = Engine::TryCurrent();
    return running == nullptr ? nullptr : running->FindObjectOfType<Letterbox>();
}

bool Letterbox::Join(Camera& camera, Vector2 anchor) {
    Letterbox* letterbox = InScene();
    if (letterbox == nullptr) return false;
    letterbox->AddCamera(camera, anchor);
    // Restarted rather than refitted, so a letterbox switched off fits again too.
    letterbox->SetEnabled(false);
    letterbox->SetEnabled(true);
    return true;
}

void Letterbox::Leave(const Camera& camera) {
    if (Letterbox* letterbox = InScene()) letterbox->RemoveCamera(camera);
}

}  // namespace engine
