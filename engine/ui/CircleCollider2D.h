// engine::CircleCollider2D: a round 2D collider.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/ui/Collider2D.h"

namespace engine {

// A circle around the offset, tested in the object's local space, so a non-uniform scale makes it
// an ellipse in the world.
class CircleCollider2D final : public Copyable<CircleCollider2D, Collider2D> {
public:
    static constexpr const char* kComponentName = "CircleCollider2D";
    float radius = 0.5f;

protected:
    bool ContainsLocal(Vector2 local) const override;
};

}  // namespace engine
