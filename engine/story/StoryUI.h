// engine::StoryUI: the base of the story runtime's UIs (the printer, the continue marker and the
// custom UIs of its configuration): visibility through a canvas group, shown and hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

/// Visible means the canvas group's alpha is (or is fading to) 1; hidden, 0. A visibility change
/// fades the alpha on the unscaled clock and leaves the group's input flags alone. Derive from
/// engine::Copyable<T, StoryUI> and register the type (with StoryUI's fields) to put one in a
/// template.
class StoryUI : public Component {
public:
    /// The group faded; the object's own (made when it has none) when the template leaves it out.
    Ref<CanvasGroup> canvasGroup;
    /// Seconds of unscaled time a visibility change takes; 0 changes at once.
    float fadeSeconds = 0.25f;

    /// The visibility last asked for.
    bool IsVisible() const { return visible_; }
    /// Fades to visible or hidden. The task ends when the fade does, at once when there is
    /// nothing to fade; it is cancelled when this component goes, and a later change replaces it
    /// (it then ends too).
    Task<void> ChangeVisibilityAsync(bool visible);
    /// Changes the visibility at once.
    void SetVisible(bool visible);
    /// Starts becoming visible (hidden) without waiting; derived UIs add their own steps.
    virtual void Show();
    virtual void Hide();
    /// The group faded, or nullptr before the component woke.
    CanvasGroup* Group() const { return canvasGroup.Get(); }

protected:
    StoryUI() = default;
    StoryUI(const StoryUI& other);

    /// Finds (or adds) the canvas group and reads the visibility from its alpha. A derived Awake
    /// calls this first.
    void Awake() override;

private:
    Task<void> Fade(Tween tween);

    Tween fade_;
    bool visible_ = true;
};

}  // namespace engine
