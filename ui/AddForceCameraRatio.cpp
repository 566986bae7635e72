// Registers its camera with the scene's letterbox.
#include "ui/AddForceCameraRatio.h"

#include "engine/ui/Letterbox.h"

namespace plumvale {

// Joins the object's camera to the letterbox on creation and remembers it only if the join
// succeeds, so that destruction can take it out again.
void AddForceCameraRatio::Awake() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (camera == nullptr || !engine::Letterbox::Join(*camera, {0.5f, 0.5f})) return;
    camera_ = camera;
}

void AddForceCameraRatio::OnDestroy() {
    engine::Camera* camera = camera_.Get();
    // Reached when the join failed or the remembered camera is gone.
    if (camera == nullptr) camera = GetComponent<engine::Camera>();
    if (camera != nullptr) engine::Letterbox::Leave(*camera);
}

}  // namespace plumvale
