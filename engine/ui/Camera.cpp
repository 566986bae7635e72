// Camera: orthographic projection between the screen and the world; the per-engine list of
// cameras.
#include "engine/ui/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/detail/UiState.h"

namespace engine {

// Converts between screen pixels, viewport fractions and world points for an orthographic camera,
// and keeps the engine's list of enabled cameras. The conversions build on PixelRect, which scales
// the viewport by the current screen size, and on WorldPerPixel; nothing is cached, so a resize
// shows in the next call. The viewport conversions go through the screen ones, and Main searches
// the list that OnEnable and OnDisable maintain.
Rect Camera::PixelRect() const {
    auto w = static_cast<float>(Screen::Width());
    auto h = static_cast<float>(Screen::Height());
    return {viewportRect.x * w, viewportRect.y * h, viewportRect.width * w, viewportRect.height * h};
}

float Camera::Aspect() const {
    Rect pixels = PixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

float Camera::WorldPerPixel() const {
    Rect pixels = PixelRect();
    // Twice orthographicSize is the full view height: size 5 over 1000 pixels gives 0.01 world
    // units per pixel. A viewport without height gives 0, which callers that divide by it must
    // check.
    return pixels.height > 0.0f ? 2.0f * orthographicSize / pixels.height : 0.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect pixels = PixelRect();
    float unit = WorldPerPixel();
    Vector3 eye = GetTransform().Position();
    // Offsets are measured from the viewport's centre, where the camera looks: at 0.01 units per
    // pixel, 100 pixels right of it is 1 unit right of the eye.
    Vector2 fromCentre = screen.XY() - pixels.Center();
    return {eye.x + fromCentre.x * unit, eye.y + fromCentre.y * unit, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Rect pixels = PixelRect();
    float unit = WorldPerPixel();
    Vector3 eye = GetTransform().Position();
    // With no usable scale the division below is impossible, so every point lands on the
    // viewport's centre and keeps its depth.
    if (unit <= 0.0f) return {pixels.Center().x, pixels.Center().y, world.z - eye.z};
    Vector2 centre = pixels.Center();
    return {centre.x + (world.x - eye.x) / unit, centre.y + (world.y - eye.y) / unit, world.z - eye.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Rect pixels = PixelRect();
    return ScreenToWorldPoint(
        {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Rect pixels = PixelRect();
    Vector3 screen = WorldToScreenPoint(world);
    float u = pixels.width > 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
    float v = pixels.height > 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
    return {u, v, screen.z};
}

Camera* Camera::Main() {
    for (Camera* camera : detail::UiState::Get().cameras) {
        if (camera->GetGameObject().CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

void Camera::OnEnable() { detail::UiState::Get().cameras.push_back(this); }

void Camera::OnDisable() {
    // Find may give null, so a camera disabled when there is no UI state has nothing to leave.
    if (auto* state = detail::UiState::Find()) detail::Unregister(state->cameras, this);
}

}  // namespace engine
