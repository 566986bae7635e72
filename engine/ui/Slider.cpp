// Slider: clamping, rounding, notification and pointer dragging.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSpace.h"

namespace engine {

// Keeps a value within its range and shows it through the anchors of the fill and handle. Changes
// pass through Set, which clamps, rounds, stores, redraws and then notifies, in that order, so
// listeners see the finished state. The two ends may be given in reverse order, and NaN becomes
// the lower one. Pointer input arrives as a fraction of the control's width.
float Slider::Clamped(float value) const {
    if (std::isnan(value)) value = std::min(min_, max_);
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float value, bool notify) {
    float v = Clamped(value);
    if (v == value_) return;
    value_ = v;
    ShowValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float value) {
    if (value == min_) return;
    min_ = value;
    Set(value_, true);
    // Notifies only if the new range alters the value. The ShowValue after it is still needed:
    // value 5 in 0 to 10 stays 5 when the minimum becomes 4, but its fraction drops from 0.5 to
    // about 0.17.
    ShowValue();
}

void Slider::SetMaxValue(float value) {
    if (value == max_) return;
    max_ = value;
    Set(value_, true);
    ShowValue();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) return;
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    float n = std::isnan(normalized) ? 0.0f : std::clamp(normalized, 0.0f, 1.0f);
    SetValue(min_ + (max_ - min_) * n);
}

void Slider::ShowValue() {
    float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchorMax({n, fill->AnchorMax().y});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchors({n, handle->AnchorMin().y}, {n, handle->AnchorMax().y});
    }
}

bool Slider::ReceivesPointer(PointerEventType type) const {
    return type == PointerEventType::Down || type == PointerEventType::BeginDrag || type == PointerEventType::Drag ||
           type == PointerEventType::EndDrag;
}

void Slider::OnPointerEvent(PointerEvent& event) {
    if (event.type == PointerEventType::EndDrag || !IsInteractable()) return;
    const RectTransform& rect = GetRectTransform();
    Rect area = rect.GetRect();
    // Without width there is no fraction to compute, and the event stays unused.
    if (area.width <= 0.0f) return;
    Vector2 local = UiSpace::ScreenToLocal(rect, event.position, UiSpace::CameraFor(GetGameObject()));
    // Subtracting the left edge makes the result independent of the pivot: local x 0 in an area
    // from -50 to 50 gives 0.5.
    SetNormalizedValue((local.x - area.x) / area.width);
    event.used = true;
}

}  // namespace engine
