// engine::SpriteAtlas: sprites packed together under one tag.
//
// File form (kind "atlas"), read strictly:
//
//   { "tag": "GUI/Atlases/Icons.spriteatlas",
//     "sprites": [ { "id": "Gold_1", "size": [128, 96], "pivot": [0.5, 0.5] }, ... ] }
//
// - tag (text, not empty): the name sprites refer to in their "atlas" member;
// - sprites (list): sprite records as in Sprite.h without "atlas"; ids are unique.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    std::string tag;

    /// Throws engine::DataFormatError naming the offending member.
    static SpriteAtlas FromJson(const nlohmann::json& document);

    /// The packed sprite named `id`; none when the atlas has no such sprite.
    std::shared_ptr<const Sprite> GetSprite(std::string_view id) const;
    const std::vector<std::shared_ptr<const Sprite>>& Sprites() const { return sprites_; }

private:
    std::vector<std::shared_ptr<const Sprite>> sprites_;
};

}  // namespace engine
