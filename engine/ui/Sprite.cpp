// Sprites: alpha sampling for hit tests.
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Reads the alpha of the one texel that holds the point (u, v), without blending neighbours, from
// values stored row after row.
float AlphaMask::Sample(float u, float v) const {
    // A mask without a size, or with too few values for it, counts as opaque. The product is taken
    // in size_t so that large sizes do not overflow int.
    if (width <= 0 || height <= 0 ||
        alpha.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return 1.0f;
    }
    auto texel = [](float t, int n) {
        if (!(t > 0.0f)) return 0;  // also NaN
        // With n = 4, t = 0.5 gives texel 2; t = 1 gives 4, which the clamp brings back to 3.
        int i = static_cast<int>(std::floor(t * static_cast<float>(n)));
        return std::clamp(i, 0, n - 1);
    };
    int column = texel(u, width);
    int row = texel(v, height);
    return alpha[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)];
}

SpritePtr MakeSprite(std::string name, Vector2 size, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->size = size;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

}  // namespace engine
