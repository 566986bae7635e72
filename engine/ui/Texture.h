// engine::Texture: what a raw image knows of a texture (a downloaded picture, a video frame
// target): its name and pixel size.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
