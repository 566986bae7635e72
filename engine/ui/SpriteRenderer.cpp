// SpriteRenderer: draw size and material overrides.
#include "engine/ui/SpriteRenderer.h"

namespace engine {

// Derives the world size from pixels, so 200 pixels at 100 per unit cover 2 units, and looks up
// material overrides without adding entries.
Vector2 SpriteRenderer::DrawSize() const {
    if (drawMode != SpriteDrawMode::Simple) return size;
    // Also keeps the division below from a zero divisor.
    if (!sprite || sprite->pixelsPerUnit <= 0.0f) return {};
    return sprite->size / sprite->pixelsPerUnit;
}

float SpriteRenderer::MaterialFloat(const std::string& property) const {
    auto it = materialFloats_.find(property);
    return it == materialFloats_.end() ? 0.0f : it->second;
}

}  // namespace engine
