// engine::Collider2D: the base of the 2D shapes that world objects use for pointer queries.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

/// A shape in its object's own space, moved by `offset`, and placed in the world by the
/// object's Transform (position, z rotation and scale, also non-uniform).
class Collider2D : public Component {
public:
    Vector2 offset;

    /// Whether the world point lies in the shape (edges included); its z does not matter.
    bool OverlapPoint(Vector2 worldPoint) const;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    /// `local` is relative to the shape's centre (the offset already taken off).
    virtual bool ContainsLocal(Vector2 local) const = 0;
};

}  // namespace engine
