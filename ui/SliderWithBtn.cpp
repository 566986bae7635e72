// The amount slider with its buttons.
#include "ui/SliderWithBtn.h"

#include <cmath>

#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/text/NumberFormat.h"

namespace plumvale {

// Keeps a slider, its number text and the owner's callback in step. The buttons only move the
// slider; its change report then reaches ChangeSliderValue, which updates the text and calls
// onValueChanged. SetMinMax mutes that path with settingRange_ while it moves the range, then
// calls ChangeSliderValue itself.
void SliderWithBtn::SetMinMax(std::int64_t min, std::int64_t max) {
    if (engine::Slider* s = MySlider.Get()) {
        // Moving the range moves the value through values nobody asked for: only the reset
        // value is reported, once, below.
        settingRange_ = true;
        // A float holds whole numbers exactly up to 16,777,216; larger bounds may be rounded.
        s->SetMinValue(static_cast<float>(min));
        s->SetMaxValue(static_cast<float>(max));
        s->SetValueWithoutNotify(static_cast<float>(min));
        // Must be cleared before the call below, which returns at once while the flag is set.
        settingRange_ = false;
    }
    ChangeSliderValue(static_cast<float>(min));
}

void SliderWithBtn::ChangeSliderValue(float value) {
    if (settingRange_) return;
    PrintLog::Log("Change value " + detail::ToLogText(value));
    if (engine::Text* text = txt_value.Get()) {
        // The text drops the fraction, so 1234.9 shows as 1,234, while onValueChanged gets the
        // unrounded value.
        text->text = engine::NumberFormat::Format(static_cast<std::int64_t>(std::trunc(value)), "N0");
    }
    if (onValueChanged) onValueChanged(value);
}

void SliderWithBtn::OnClickValueButton(int step) {
    // A negative step lowers the value: 5 with step -1 asks for 4.
    if (engine::Slider* s = MySlider.Get()) s->SetValue(s->Value() + static_cast<float>(step));
}

void SliderWithBtn::OnClickValueMinMax(int which) {
    if (engine::Slider* s = MySlider.Get()) s->SetValue(which != 0 ? s->MaxValue() : s->MinValue());
}

void SliderWithBtn::SetAble(bool on) {
    if (engine::Slider* s = MySlider.Get()) s->interactable = on;
    const auto& buttons = ControlButtons();
    for (std::size_t i = 0; i < buttons.size() && i < 2; ++i) {
        if (ButtonDirecting* button = buttons[i].Get()) button->SetInteractable(on);
    }
}

float SliderWithBtn::GetSliderValue() const {
    engine::Slider* s = MySlider.Get();
    // Without a slider the result is 0, which a caller cannot tell from a real value of 0.
    return s != nullptr ? s->Value() : 0.0f;
}

const std::vector<engine::Ref<ButtonDirecting>>& SliderWithBtn::ControlButtons() {
    // An empty list means not searched yet, so an object without such buttons is searched again on
    // each call.
    if (control_buttons.empty()) {
        for (ButtonDirecting* button : GetGameObject().GetComponentsInChildren<ButtonDirecting>(true)) {
            control_buttons.emplace_back(button);
        }
    }
    return control_buttons;
}

void SliderWithBtn::OnCloned(const engine::CloneMap& map) {
    MySlider = map.Remap(MySlider);
    txt_value = map.Remap(txt_value);
    for (auto& button : control_buttons) button = map.Remap(button);
}

}  // namespace plumvale
