// engine::SpriteAtlas: sprites packed together under one tag.
//
// File form (kind "atlas"), read strictly:
//
//   { "tag": "GUI/Atlases/Icons.spriteatlas",
//     "sprites": [ { "id": "Gold_1", "size": [128, 96] }, ... ] }
//
// - tag (text, not empty): the name sprites refer to in their "atlas" member;
// - sprites (list): sprite records as in SpriteFile.h without "atlas"; ids are unique.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ui/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    std::string tag;

    /// Throws engine::DataFormatError naming the offending member.
    static SpriteAtlas FromJson(const nlohmann::json& document);

    /// The packed sprite named `name`; none when the atlas has no such sprite.
    SpritePtr GetSprite(std::string_view name) const;
    const std::vector<SpritePtr>& Sprites() const { return sprites_; }

private:
    std::vector<SpritePtr> sprites_;
};

}  // namespace engine
