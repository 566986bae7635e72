// engine::Slider: a value between a minimum and a maximum, set by code or by dragging along the
// slider, that reports every change.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// The value is kept in [min, max] (either order of the two) and, with whole numbers, rounded
/// half away from zero. onValueChanged is called whenever the value changes, also through
/// SetValue, SetNormalizedValue and a change of the range that moves it; setting the value it
/// already has calls nothing. A press or drag on an interactable slider sets the value from the
/// pointer's place along its rectangle, left (minimum) to right (maximum).
class Slider final : public Copyable<Slider, Selectable> {
public:
    static constexpr const char* kComponentName = "Slider";

    UiEvent<float> onValueChanged;
    /// Its right edge follows the value (anchor max x = normalised value), when set.
    Ref<RectTransform> fillRect;
    /// Its anchors sit at the value along x, when set.
    Ref<RectTransform> handleRect;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// 0 at the minimum, 1 at the maximum; 0 when both are equal.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    bool ReceivesPointer(PointerEventType type) const override;
    void OnPointerEvent(PointerEvent& event) override;

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void ShowValue();

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
