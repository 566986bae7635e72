// engine::Canvas: the root of a drawn UI tree: how it maps to the screen (overlay, through a
// camera, or placed in the world) and its order among canvases.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"

namespace engine {

class RectTransform;

enum class CanvasRenderMode {
    /// Drawn over everything in screen pixels: world space of the canvas is screen space.
    ScreenOverlay,
    /// Fitted to `worldCamera`'s view, `planeDistance` in front of it (overlay without a camera).
    ScreenCamera,
    /// Placed like any world object; screen points reach it through `worldCamera` (or the main
    /// camera when none is set).
    World,
};

/// A canvas is named by its object's name (ray casters are found by it). The graphics of a
/// canvas are those below it up to the next canvas; a canvas below another (a nested canvas)
/// keeps its own rectangle and order but maps to the screen like its root canvas.
///
/// Root canvases in the two screen modes own their rectangle: it covers the screen (or the
/// camera's viewport) at `scaleFactor` pixels per canvas unit, re-fitted when the screen or the
/// camera changes (at each frame's input phase and layout pass, and before a ray cast).
class Canvas final : public Copyable<Canvas> {
public:
    static constexpr const char* kComponentName = "Canvas";

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenOverlay;
    Ref<Camera> worldCamera;
    /// Higher draws later and is hit first; overlay canvases are above the others whatever
    /// their order.
    int sortingOrder = 0;
    /// The sorting layer, kept for the canvases that name one; every canvas here draws on one layer.
    std::string sortingLayerName = "Default";
    /// Screen pixels per canvas unit in the two screen modes.
    float scaleFactor = 1.0f;
    /// World distance from the camera in ScreenCamera mode.
    float planeDistance = 100.0f;

    bool IsRoot() const;
    /// The topmost canvas at or above this one.
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;
    /// The render mode of the root canvas.
    CanvasRenderMode EffectiveMode() const;
    /// The camera screen points go through for this canvas, or nullptr when screen points are
    /// world points (overlay, or a camera canvas without a camera).
    Camera* EventCamera() const;
    RectTransform& GetRectTransform();
    /// Re-fits a root canvas in a screen mode to the screen; nothing for other canvases.
    void SyncToScreen();

    /// The canvas that draws `object`: the nearest Canvas at or above it, or nullptr.
    static Canvas* Of(const GameObject& object);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
