// Reading sprite files (kind "sprite") into the engine's sprites (engine/ui/Sprite.h). A sprite
// entry may also hold a PNG or JPEG picture instead (PictureFile.h).
//
// File form, read strictly (unknown members are refused):
//
//   { "id": "Gold_1", "size": [128, 96], "pivot": [0.5, 0], "pixelsPerUnit": 100,
//     "alphaMask": { "width": 2, "height": 1, "alpha": [0, 1] },
//     "atlas": "GUI/Atlases/Icons.spriteatlas" }
//
// - id (text, not empty): the sprite's name;
// - size ([width, height], both > 0): the pixel size;
// - pivot ([x, y], may be left out: [0.5, 0.5]): the point the sprite is placed by, as a fraction
//   of its size from the lower left;
// - pixelsPerUnit (number > 0, may be left out: 100): pixels per world unit for sprite renderers;
// - alphaMask (may be left out or null: opaque everywhere): width x height coverage values in
//   [0, 1], row by row from the bottom row up, for alpha hit tests;
// - atlas (text, may be left out or null): the tag of the sprite atlas it is packed in. When such
//   a sprite is loaded through engine::Assets, the atlas is asked for through the atlas request
//   hook (Assets::SetAtlasRequestHandler) unless one is bound to the tag already.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/ui/Sprite.h"

namespace engine {

struct SpriteFile {
    std::shared_ptr<Sprite> sprite;
    /// Empty for a sprite outside any atlas.
    std::string atlasTag;
};

/// Throws engine::DataFormatError naming the offending member.
SpriteFile ReadSpriteFile(const nlohmann::json& document);
/// A sprite record inside an atlas file: the members above without "atlas".
std::shared_ptr<Sprite> ReadAtlasSprite(const nlohmann::json& record);

}  // namespace engine
