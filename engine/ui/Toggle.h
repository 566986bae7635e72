// engine::Toggle: an on/off control, alone or as one of an exclusive group.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

/// A tap flips it (when interactable). In a group that does not allow all off, the last toggle
/// that is on cannot be switched off; switching one on switches the others off, each with or
/// without notification as the switch that caused it.
class Toggle final : public Copyable<Toggle, Selectable> {
public:
    static constexpr const char* kComponentName = "Toggle";

    /// Called with the new state when it changes (not for the WithoutNotify form).
    UiEvent<bool> onValueChanged;
    /// Enabled exactly while the toggle is on (the check mark), when set.
    Ref<Graphic> checkmark;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const;
    /// Joins `group` (nullptr: leaves its group). Joining while on switches the others off.
    void SetGroup(ToggleGroup* group);

    bool ReceivesPointer(PointerEventType type) const override { return type == PointerEventType::Click; }
    void OnPointerEvent(PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowState();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
