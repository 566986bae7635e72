// engine::Sprite: what the UI and the sprite renderers know of a picture: its name, pixel size
// and, when the hit test needs it, its alpha.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/ui/AlphaMask.h"

namespace engine {

/// Shared and immutable once made (by the asset loader or a test). Widgets hold a SpritePtr; two
/// widgets show the same sprite when they hold the same pointer.
struct Sprite {
    /// The sprite's address or asset name; what "sprite id" means in widget state.
    std::string name;
    /// Pixel size.
    Vector2 size;
    /// The point the sprite is placed by, as a fraction of its size (0, 0 lower left).
    Vector2 pivot{0.5f, 0.5f};
    /// Pixels per world unit for sprite renderers.
    float pixelsPerUnit = 100.0f;
    /// None: the picture counts as opaque everywhere.
    std::shared_ptr<const AlphaMask> alphaMask;
};

using SpritePtr = std::shared_ptr<const Sprite>;

/// A sprite of that name and pixel size, without an alpha mask.
SpritePtr MakeSprite(std::string name, Vector2 size, float pixelsPerUnit = 100.0f);

}  // namespace engine
