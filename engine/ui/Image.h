// engine::Image: a UI picture: its sprite, how it fills its rectangle and the alpha below which
// touches pass through it.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Copyable<Image, Graphic> {
public:
    static constexpr const char* kComponentName = "Image";

    /// None: a plain rectangle of the colour.
    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    /// How a Filled image shows its fill amount.
    FillMethod fillMethod = FillMethod::Radial360;
    /// Which edge or corner the fill starts from (per method: 0 is left, bottom or the first corner).
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// Touches hit only where the sprite's alpha is at least this: 0 (the default) hits the
    /// whole rectangle, above 1 never hits. A sprite without an alpha mask counts as opaque.
    float hitAlphaThreshold = 0.0f;

    /// The sprite's name, or empty.
    std::string SpriteId() const { return sprite ? sprite->name : std::string(); }
    /// In [0, 1].
    float FillAmount() const { return fillAmount_; }
    /// Clamped to [0, 1].
    void SetFillAmount(float amount);
    /// Sizes the rectangle to the sprite's pixel size; nothing without a sprite.
    void SetNativeSize();

    bool IsHitAt(Vector2 localPoint) const override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
