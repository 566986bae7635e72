// engine::Sprite: a named picture of a size with a pivot, possibly packed in a sprite atlas.
//
// File form (kind "sprite"), read strictly (unknown members are refused):
//
//   { "id": "Gold_1", "size": [128, 96], "pivot": [0.5, 0.5], "atlas": "GUI/Atlases/Icons.spriteatlas" }
//
// - id (text, not empty): the sprite's name;
// - size ([width, height], both > 0): the native size in pixels;
// - pivot ([x, y]): the pivot as a fraction of the size, (0, 0) bottom left;
// - atlas (text, may be left out or null): the tag of the atlas the sprite is packed in. When
//   such a sprite is loaded through engine::Assets, the atlas is asked for through the atlas
//   request hook (Assets::SetAtlasRequestHandler) unless one is bound to the tag already.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Vector2.h"

namespace engine {

class SpriteAtlas;

class Sprite {
public:
    std::string id;
    Vector2 size;
    Vector2 pivot;
    std::string atlasTag;

    /// Throws engine::DataFormatError naming the offending member.
    static Sprite FromJson(const nlohmann::json& document);
    /// The sprite record inside an atlas file: id, size and pivot only.
    static Sprite FromAtlasJson(const nlohmann::json& record, const std::string& tag);

    /// The atlas bound to `atlasTag` when the sprite was loaded, while it is loaded; none for a
    /// sprite outside any atlas or an atlas nobody gave.
    std::shared_ptr<const SpriteAtlas> Atlas() const { return atlas_.lock(); }
    void BindAtlas(const std::shared_ptr<const SpriteAtlas>& atlas) { atlas_ = atlas; }

private:
    std::weak_ptr<const SpriteAtlas> atlas_;
};

}  // namespace engine
