// A volume slider with step buttons.
#include "ui/VolumeControl.h"

namespace plumvale {

// Steps and direct settings write only to the slider, whose change notification returns here, the
// one place that invokes onvaluechanged.
void VolumeControl::OnChange_SliderValue(float) {
    if (engine::Slider* s = slider.Get()) onvaluechanged.Invoke(s->NormalizedValue());
}

void VolumeControl::ValueChange(float value) {
    // A negative step lowers the value: 0.5 with -0.1 gives 0.4.
    if (engine::Slider* s = slider.Get()) s->SetValue(s->Value() + value);
}

void VolumeControl::SetInteractable(bool value) {
    if (engine::Slider* s = slider.Get()) s->interactable = value;
    if (engine::Button* b = btn_down.Get()) b->interactable = value;
    if (engine::Button* b = btn_up.Get()) b->interactable = value;
}

void VolumeControl::SetNormalizeValue(float value) {
    if (engine::Slider* s = slider.Get()) s->SetNormalizedValue(value);
}

}  // namespace plumvale
