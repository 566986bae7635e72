// UiSpace: screen, world and rectangle-space conversions.
#include "engine/ui/UiSpace.h"

#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector3 UiSpace::ScreenToWorld(Vector2 screen, const Camera* camera) {
    if (camera == nullptr) return {screen.x, screen.y, 0.0f};
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
}

Vector2 UiSpace::WorldToScreen(Vector3 world, const Camera* camera) {
    if (camera == nullptr) return world.XY();
    return camera->WorldToScreenPoint(world).XY();
}

// Goes through world space: the camera undoes the screen projection, then the rectangle's
// WorldToLocal takes the point into its own space.
Vector2 UiSpace::ScreenToLocal(const RectTransform& rect, Vector2 screen, const Camera* camera) {
    return rect.WorldToLocal(ScreenToWorld(screen, camera));
}

// Tests in the rectangle's own space, where GetRect is expressed, so the point is converted rather
// than the rectangle's corners.
bool UiSpace::RectContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
    return rect.GetRect().Contains(ScreenToLocal(rect, screen, camera));
}

Camera* UiSpace::CameraFor(const GameObject& object) {
    const Canvas* canvas = Canvas::Of(object);
    if (canvas == nullptr) return nullptr;
    // Fits the root canvas to the screen before its camera is handed out; the cast is needed
    // because the lookup starts from a const object, while syncing changes the canvas.
    const_cast<Canvas&>(canvas->RootCanvas()).SyncToScreen();
    return canvas->EventCamera();
}

Vector2 UiSpace::LocalToScreen(const RectTransform& rect, Vector2 local) {
    return WorldToScreen(rect.LocalToWorld(local), CameraFor(rect.GetGameObject()));
}

// The centre is measured from the pivot: a 100 by 40 rectangle with its pivot at the lower left
// gives (50, 20), not (0, 0).
Vector2 UiSpace::ScreenCenterOf(const RectTransform& rect) { return LocalToScreen(rect, rect.GetRect().Center()); }

}  // namespace engine
