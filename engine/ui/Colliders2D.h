// engine::Colliders2D: point queries over the enabled 2D colliders of the loaded scenes, from a
// world point or from a screen point through a camera.
#pragma once

#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Camera;
class Collider2D;

/// Colliders count when enabled on active objects; results are in scene order (scenes in load
/// order, then depth first in sibling order). Need a running Engine.
class Colliders2D {
public:
    /// The first collider containing the point, or nullptr.
    static Collider2D* OverlapPoint(Vector2 worldPoint);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint);
    /// OverlapPoint at the world point under `screenPoint` through `camera`; nullptr as well when
    /// the point lies outside the camera's viewport.
    static Collider2D* AtScreenPoint(const Camera& camera, Vector2 screenPoint);
};

}  // namespace engine
