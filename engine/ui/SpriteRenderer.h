// engine::SpriteRenderer: a sprite drawn in the world (board tiles, fighters' icons): colour,
// sorting and draw size.
#pragma once

#include <map>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Copyable.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class SpriteDrawMode {
    /// The sprite at its own size (pixels / pixels per unit).
    Simple,
    /// Nine-sliced to `size`.
    Sliced,
    /// Repeated over `size`.
    Tiled,
};

class SpriteRenderer final : public Copyable<SpriteRenderer> {
public:
    static constexpr const char* kComponentName = "SpriteRenderer";

    SpritePtr sprite;
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayer = "Default";
    /// Higher draws later within the layer.
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// World size for the Sliced and Tiled modes.
    Vector2 size{1.0f, 1.0f};
    /// Material id; empty for the default one.
    std::string material;

    engine::Color GetColor() const { return color_; }
    void SetColor(engine::Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    /// The world size it covers before the object's scale: `size`, or the sprite's own size in
    /// Simple mode (zero without a sprite).
    Vector2 DrawSize() const;

    /// Per-renderer overrides of float properties of its material (e.g. a grey-scale amount).
    void SetMaterialFloat(const std::string& property, float value) { materialFloats_[property] = value; }
    /// 0 when the property was never set.
    float MaterialFloat(const std::string& property) const;
    bool HasMaterialFloat(const std::string& property) const { return materialFloats_.count(property) != 0; }

private:
    engine::Color color_ = engine::Color::White();
    std::map<std::string, float> materialFloats_;
};

}  // namespace engine
