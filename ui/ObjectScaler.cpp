// Scales an object to fill an orthographic camera's view.
#include "ui/ObjectScaler.h"

namespace plumvale {

// Sizes an object to the camera's view by turning world units into a local scale. Dividing by the
// parent's world scale cancels what the object inherits from it. With orthographic size 5, aspect
// 0.5, a parent scale of 2 and `size` (1, 1), the view is 5 by 10, Full gives (2.5, 5), and the
// margin makes it (2.625, 5.25). The scale is computed once per call, so a change of camera,
// aspect or parent needs another call.
void ObjectScaler::ControlSize() {
    engine::Camera* camera = cam.Get();
    if (camera == nullptr) return;
    const float viewHeight = 2.0f * camera->orthographicSize;
    const float viewWidth = viewHeight * camera->Aspect();
    engine::Vector3 parentScale{1.0f, 1.0f, 1.0f};
    if (engine::GameObject* p = parent.Get()) parentScale = p->GetTransform().LossyScale();

    float x = 0.0f;
    float y = 0.0f;
    switch (mode) {
        case ScaleMode::Full:
            x = viewWidth / parentScale.x * size.x;
            y = viewHeight / parentScale.y * size.y;
            break;
        case ScaleMode::WidthFix:
            // One factor for both axes keeps the object's proportions; the height may then fall
            // short of the view or exceed it.
            x = y = viewWidth / parentScale.x * size.x;
            break;
        case ScaleMode::HeightFix:
            x = y = viewHeight / parentScale.y * size.y;
            break;
    }
    x += x * 0.05f;
    y += y * 0.05f;
    GetTransform().SetLocalScale({x, y, 1.0f});
}

}  // namespace plumvale
