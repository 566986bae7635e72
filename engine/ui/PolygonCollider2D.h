// engine::PolygonCollider2D: a 2D collider of one closed outline (a board tile's shape).
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/ui/Collider2D.h"

namespace engine {

/// The outline closes from the last point back to the first; inside is decided by the even-odd
/// rule, so a self-crossing outline has holes where it overlaps itself. Fewer than three points
/// contain nothing.
class PolygonCollider2D final : public Copyable<PolygonCollider2D, Collider2D> {
public:
    static constexpr const char* kComponentName = "PolygonCollider2D";
    std::vector<Vector2> points;

protected:
    bool ContainsLocal(Vector2 local) const override;
};

}  // namespace engine
