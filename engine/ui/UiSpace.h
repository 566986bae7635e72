// engine::UiSpace: conversions between screen points, world points and the own space of a
// UI rectangle, for overlay, camera and world canvases.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class GameObject;
class RectTransform;

/// `camera` is the canvas's event camera (Canvas::EventCamera): nullptr for a screen-overlay
/// canvas, whose world space is screen space (pixels, origin lower left).
class UiSpace {
public:
    /// z of the result: 0 without a camera, the camera's z otherwise.
    static Vector3 ScreenToWorld(Vector2 screen, const Camera* camera);
    static Vector2 WorldToScreen(Vector3 world, const Camera* camera);
    /// The point of `rect`'s own space (relative to its pivot) under a screen point.
    static Vector2 ScreenToLocal(const RectTransform& rect, Vector2 screen, const Camera* camera);
    static bool RectContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);

    /// The event camera of the canvas that draws `object` (nullptr: overlay or no canvas).
    static Camera* CameraFor(const GameObject& object);
    /// The screen point of a point of `rect`'s own space, through its canvas's camera.
    static Vector2 LocalToScreen(const RectTransform& rect, Vector2 local);
    /// The screen point of `rect`'s centre: where a tap at the element lands.
    static Vector2 ScreenCenterOf(const RectTransform& rect);
};

}  // namespace engine
