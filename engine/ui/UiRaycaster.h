// engine::UiRaycaster: finds the graphics of one canvas under a screen point, top first.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UiHit.h"

namespace engine {

class Canvas;

/// Sits beside a Canvas; without one it finds nothing. A graphic is hit when its object is active,
/// it is enabled and a ray-cast target, the groups above it block ray casts with a combined alpha
/// above 0, the point lies in its rectangle (edges included) and in the rectangle of every
/// enabled RectMask above it, and the graphic's own test passes (the alpha threshold of images).
/// With a camera, points outside the camera's viewport hit nothing. Nested canvases are left to
/// their own ray casters.
class UiRaycaster final : public Copyable<UiRaycaster> {
public:
    static constexpr const char* kComponentName = "UiRaycaster";

    /// The hits under `screenPoint`, top first (last drawn first).
    std::vector<UiHit> Raycast(Vector2 screenPoint) const;
    /// The same into `out` (cleared first), for callers that keep a buffer.
    void Raycast(Vector2 screenPoint, std::vector<UiHit>& out) const;

    Canvas* GetCanvas() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
