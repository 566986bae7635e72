// engine::Letterbox: keeps the cameras it lists at one aspect ratio by narrowing their viewports
// (bars at the sides or top and bottom).
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Camera.h"

namespace engine {

/// For a screen wider than `targetAspect` a camera's viewport keeps the full height and the
/// width targetAspect / screenAspect; for a taller screen the full width and the height
/// screenAspect / targetAspect. The spare space is split by the camera's anchor: (0.5, 0.5)
/// centres, (0, y) keeps it at the left edge. Fitted when enabled, on Refit and in every
/// LateUpdate (so a screen change applies within the frame).
class Letterbox final : public Copyable<Letterbox> {
public:
    static constexpr const char* kComponentName = "Letterbox";

    struct Entry {
        Ref<Camera> camera;
        Vector2 anchor{0.5f, 0.5f};
    };
    /// Width over height to keep.
    float targetAspect = 16.0f / 9.0f;
    std::vector<Entry> cameras;

    void AddCamera(Camera& camera, Vector2 anchor = {0.5f, 0.5f});
    /// Removes every entry of that camera.
    void RemoveCamera(const Camera& camera);
    /// Fits every listed camera now.
    void Refit();
    /// The viewport a camera gets at `anchor` on the current screen.
    Rect ViewportFor(Vector2 anchor) const;

    /// The letterbox of the loaded scenes (the first on an active object), or nullptr.
    static Letterbox* InScene();
    /// `camera` joins the scene's letterbox at `anchor`, which is restarted so that every camera
    /// it lists is fitted now; false (nothing changed) when the scene has none.
    static bool Join(Camera& camera, Vector2 anchor = {0.5f, 0.5f});
    /// Every entry of `camera` leaves the scene's letterbox, if there is one; the camera keeps
    /// the viewport it was last given.
    static void Leave(const Camera& camera);

protected:
    void OnEnable() override { Refit(); }
    void LateUpdate() override { Refit(); }
};

}  // namespace engine
