// 2D colliders: their shapes and the point queries over them.
#include "engine/ui/Colliders2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CircleCollider2D.h"
#include "engine/ui/PolygonCollider2D.h"

namespace engine {

// Answers point queries against the 2D shapes. OverlapPoint brings a world point into the
// collider's local space and takes the offset off, then the shape's ContainsLocal decides, so the
// shapes need no knowledge of position, rotation or scale. The scene queries run this test on
// enabled colliders, either collecting every hit or stopping at the first, and AtScreenPoint
// converts a screen point before doing the latter.
bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    const Transform& t = GetTransform();
    // The point takes the object's own z, so a difference in depth does not enter the inverse
    // transform.
    Vector3 world{worldPoint.x, worldPoint.y, t.Position().z};
    return ContainsLocal(t.InverseTransformPoint(world).XY() - offset);
}

bool BoxCollider2D::ContainsLocal(Vector2 local) const {
    // The absolute value makes a negative size act like a positive one: a width of -2 still
    // reaches 1 to each side.
    return std::fabs(local.x) <= std::fabs(size.x) * 0.5f && std::fabs(local.y) <= std::fabs(size.y) * 0.5f;
}

bool CircleCollider2D::ContainsLocal(Vector2 local) const { return local.SqrMagnitude() <= radius * radius; }

bool PolygonCollider2D::ContainsLocal(Vector2 local) const {
    std::size_t n = points.size();
    if (n < 3) return false;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is covered too.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        Vector2 a = points[i];
        Vector2 b = points[j];
        // On an edge counts as inside.
        Vector2 ab = b - a;
        Vector2 ap = local - a;
        float cross = ab.x * ap.y - ab.y * ap.x;
        // A cross product near 0 puts the point on the edge's line, and the dot product between 0
        // and the squared length keeps it between the two ends. The tolerance grows with the
        // squared edge length.
        if (std::fabs(cross) <= 1e-6f * std::max(1.0f, ab.SqrMagnitude()) && Vector2::Dot(ap, ab) >= 0.0f &&
            Vector2::Dot(ap, ab) <= ab.SqrMagnitude()) {
            return true;
        }
        // Counts the edges crossed by a ray towards +x; an odd number means inside. The strict
        // comparison on both ends counts a shared vertex consistently and skips horizontal edges,
        // so the division never has a zero divisor. For (1, 1) in a square from 0 to 2, only the
        // edge at x = 2 flips the flag.
        if ((a.y > local.y) != (b.y > local.y)) {
            float x = a.x + (local.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (local.x < x) inside = !inside;
        }
    }
    return inside;
}

std::vector<Collider2D*> Colliders2D::OverlapPointAll(Vector2 worldPoint) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : Engine::Current().FindObjectsOfType<Collider2D>()) {
        if (c->Enabled() && c->OverlapPoint(worldPoint)) out.push_back(c);
    }
    return out;
}

Collider2D* Colliders2D::OverlapPoint(Vector2 worldPoint) {
    Collider2D* found = nullptr;
    Engine::Current().VisitObjects(
        [&](GameObject& o) {
            for (Collider2D* c : o.GetComponents<Collider2D>()) {
                if (c->Enabled() && c->OverlapPoint(worldPoint)) {
                    found = c;
                    // Returning false ends the visit, so later objects are not tested.
                    return false;
                }
            }
            return true;
        },
        false);
    return found;
}

Collider2D* Colliders2D::AtScreenPoint(const Camera& camera, Vector2 screenPoint) {
    if (!camera.PixelRect().Contains(screenPoint)) return nullptr;
    return OverlapPoint(camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f}).XY());
}

}  // namespace engine
