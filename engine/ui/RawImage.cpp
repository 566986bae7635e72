// RawImage: native size.
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

// Takes the absolute UV size, so a mirrored (negative) UV rectangle still gives a positive width:
// 200 pixels x |-0.5| = 100.
void RawImage::SetNativeSize() {
    if (!texture) return;
    RectTransform& rect = GetRectTransform();
    rect.SetWidth(static_cast<float>(texture->width) * std::fabs(uvRect.width));
    rect.SetHeight(static_cast<float>(texture->height) * std::fabs(uvRect.height));
}

}  // namespace engine
