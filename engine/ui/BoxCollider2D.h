// engine::BoxCollider2D: a rectangular 2D collider.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/ui/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Copyable<BoxCollider2D, Collider2D> {
public:
    static constexpr const char* kComponentName = "BoxCollider2D";
    /// Full width and height, centred on the offset.
    Vector2 size{1.0f, 1.0f};

protected:
    bool ContainsLocal(Vector2 local) const override;
};

}  // namespace engine
