// A volume slider with step buttons, reporting the normalised value.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"

namespace plumvale {

/// The slider's change notification is bound to `OnChange_SliderValue` and the two buttons to
/// `ValueChange` with their steps by the screen's asset; `onvaluechanged` receives the slider's
/// normalised value (0 at its minimum, 1 at its maximum).
class VolumeControl : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> btn_down;
    engine::Ref<engine::Button> btn_up;
    engine::UiEvent<float> onvaluechanged;

    /// Reports the slider's normalised value to `onvaluechanged` (the argument is not used).
    void OnChange_SliderValue(float value);
    /// Adds the step `value` to the slider's value; the slider keeps it in range and notifies.
    void ValueChange(float value);
    /// The slider and both buttons become interactable or not.
    void SetInteractable(bool value);
    /// Sets the slider's normalised value, notifying as a drag would.
    void SetNormalizeValue(float value);
};

}  // namespace plumvale
