// Image: fill amount, native size and the alpha hit test.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

// Holds the fill amount in range, sizes the rectangle to the sprite and tests touches against its
// alpha mask. NaN is caught first because std::clamp would let it through.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rect = GetRectTransform();
    rect.SetWidth(sprite->size.x);
    rect.SetHeight(sprite->size.y);
}

bool Image::IsHitAt(Vector2 localPoint) const {
    // The negated comparison makes a NaN threshold hit everywhere, like 0.
    if (!(hitAlphaThreshold > 0.0f)) return true;
    if (hitAlphaThreshold > 1.0f) return false;
    if (!sprite || !sprite->alphaMask) return true;
    engine::Rect area = GetRectTransform().GetRect();
    if (area.width <= 0.0f || area.height <= 0.0f) return false;
    // Position as a share of the rectangle: x 50 in an area from -100 with width 200 gives u 0.75.
    float u = (localPoint.x - area.x) / area.width;
    float v = (localPoint.y - area.y) / area.height;
    return sprite->alphaMask->Sample(u, v) >= hitAlphaThreshold;
}

}  // namespace engine
