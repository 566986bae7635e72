// SliderWithBtn: an integer amount slider with step and min/max buttons (the message box's
// slider body, the stage detail's sweep count).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/ButtonDirecting.h"

namespace plumvale {

/// Main thread only.
class SliderWithBtn : public engine::Copyable<SliderWithBtn> {
public:
    engine::Ref<engine::Slider> MySlider;
    /// Shows the value as a whole number, "N0".
    engine::Ref<engine::Text> txt_value;
    /// Set by the owner; told every value the slider reports.
    std::function<void(float)> onValueChanged;
    /// The ButtonDirecting buttons among the children, found on first use and kept.
    std::vector<engine::Ref<ButtonDirecting>> control_buttons;

    /// Range [min, max], value min, then `ChangeSliderValue(min)`: the current `onValueChanged`
    /// hears the reset value.
    void SetMinMax(std::int64_t min, std::int64_t max);
    /// The slider's value-changed handler: logs "Change value <value>", shows it, reports it.
    void ChangeSliderValue(float value);
    /// Adds `step` to the value, which the slider keeps within its range.
    void OnClickValueButton(int step);
    /// The value becomes the maximum when `which` is not 0, else the minimum.
    void OnClickValueMinMax(int which);
    /// The slider and the first two control buttons become interactable or not.
    void SetAble(bool on);
    float GetSliderValue() const;

    void OnCloned(const engine::CloneMap& map) override;

private:
    const std::vector<engine::Ref<ButtonDirecting>>& ControlButtons();

    bool settingRange_ = false;
};

}  // namespace plumvale
