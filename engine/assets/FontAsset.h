// engine::FontAsset: a font for the rich-text renderer: its name and metrics.
//
// File form (kind "font"), read strictly:
//
//   { "name": "Rounded Sans", "pointSize": 36, "lineHeight": 44.5 }
//
// - name (text, not empty); pointSize (whole number > 0): the size the glyphs were made at;
//   lineHeight (number > 0): distance between baselines at that size, in points.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct FontAsset {
    std::string name;
    int pointSize = 0;
    float lineHeight = 0.0f;

    /// Throws engine::DataFormatError naming the offending member.
    static FontAsset FromJson(const nlohmann::json& document);
};

}  // namespace engine
