// engine::RawImage: a UI texture (a downloaded picture, a video frame) shown through a UV
// rectangle.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Texture.h"

namespace engine {

class RawImage final : public Copyable<RawImage, Graphic> {
public:
    static constexpr const char* kComponentName = "RawImage";

    TexturePtr texture;
    /// The part of the texture shown, in texture coordinates; a width above 1 repeats it, moving
    /// x scrolls it.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    /// Sizes the rectangle to the texture's pixel size times the UV rectangle; nothing without
    /// a texture.
    void SetNativeSize();
};

}  // namespace engine
