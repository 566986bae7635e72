// engine::StoryScriptableButton: the base of a button that a story UI template holds and game
// code specialises: its creation step and the binding of its click.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {

/// Derive from engine::Copyable<T, StoryScriptableButton>. While the component is enabled and
/// its object active, the button's clicks reach OnButtonClick (BindUIEvents on enable,
/// UnbindUIEvents on disable).
class StoryScriptableButton : public Component {
public:
    /// The button; the object's own when the template leaves it out.
    Ref<Button> button;

protected:
    StoryScriptableButton() = default;
    StoryScriptableButton(const StoryScriptableButton& other) : Component(other), button(other.button) {}

    /// The creation step: finds the button. A derived Awake calls this first, then does its own
    /// set-up (the story runtime is up by then when the runtime made the template).
    void Awake() override;
    void OnEnable() override { BindUIEvents(); }
    void OnDisable() override { UnbindUIEvents(); }
    void OnDestroy() override { UnbindUIEvents(); }

    /// Starts (stops) sending the button's clicks to OnButtonClick; a derived one calls the base.
    virtual void BindUIEvents();
    virtual void UnbindUIEvents();
    virtual void OnButtonClick() {}

private:
    ListenerId clickListener_ = 0;
};

}  // namespace engine
