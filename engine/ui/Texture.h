// engine::Texture: what a raw image knows of a texture (a downloaded picture, a video frame
// target): its name, pixel size and alpha.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/AlphaMask.h"

namespace engine {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    /// None: opaque everywhere (and for textures drawn into, whose pixels are not kept).
    std::shared_ptr<const AlphaMask> alphaMask;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
