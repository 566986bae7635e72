// engine::Camera: an orthographic camera: its view size, the part of the screen it draws to,
// and the conversions between screen and world points.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Layers.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Rect.h"

namespace engine {

/// Looks along +z from its object's world position; the camera object's rotation and scale are
/// not applied. World z of converted points: ScreenToWorldPoint puts the point `screen.z` in
/// front of the camera (camera z + screen.z), WorldToScreenPoint gives that distance back as z.
class Camera final : public Copyable<Camera> {
public:
    static constexpr const char* kComponentName = "Camera";
    /// The tag that marks the main camera.
    static constexpr const char* kMainCameraTag = "MainCamera";

    /// Half the view height in world units.
    float orthographicSize = 5.0f;
    /// The part of the screen drawn to, in normalised screen coordinates (what a letterbox sets).
    Rect viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Drawing order among cameras; higher draws later.
    float depth = 0.0f;
    /// The object layers drawn (bit n for layer n, Layers.h); every layer unless set.
    int cullingMask = Layers::kEverything;

    /// Whether objects on `layer` are drawn by this camera.
    bool Renders(int layer) const { return Layers::Contains(cullingMask, layer); }

    /// The viewport in pixels.
    Rect PixelRect() const;
    /// Width over height of the pixel rectangle (1 for an empty one).
    float Aspect() const;
    /// World units per screen pixel.
    float WorldPerPixel() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Normalised viewport point (0..1 over the viewport) to world, and world to it.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

    /// The first enabled camera on an active object tagged "MainCamera", in the order cameras
    /// were enabled; nullptr when there is none.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
