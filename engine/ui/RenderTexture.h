// engine::RenderTexture: a texture that a camera or a video player draws into, with its depth
// buffer and colour format, whose contents can be released and made again.
#pragma once

#include <string>
#include <utility>

#include "engine/ui/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, ARGBHalf, RGB565 };

/// Nothing is drawn: the state is what callers read. The size and format stay for its whole
/// life; the contents (the memory drawn into) exist from Create until Release.
struct RenderTexture : Texture {
    /// Bits of the depth buffer (0, 16, 24 or 32).
    int depth = 0;
    RenderTextureFormat format = RenderTextureFormat::ARGB32;

    RenderTexture(std::string textureName, int pixelWidth, int pixelHeight, int depthBits,
                  RenderTextureFormat colourFormat)
        : Texture{std::move(textureName), pixelWidth, pixelHeight, nullptr}, depth(depthBits), format(colourFormat) {}

    void Create() { created_ = true; }
    /// Frees the contents; drawing into it again makes them anew.
    void Release() { created_ = false; }
    bool IsCreated() const { return created_; }

private:
    bool created_ = false;
};

}  // namespace engine
