// ButtonDirecting: press feedback for a button (its "Content" child shrinks while held) and the
// greyed disabled look; the one click action code sets on a button.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"

namespace plumvale {

/// Sits on the button's object and takes its pointer-down and pointer-up events (the button
/// keeps the click). Main thread only.
class ButtonDirecting : public engine::Copyable<ButtonDirecting>, public engine::PointerReceiver {
public:
    /// The button on the same object, fetched on first use.
    engine::Ref<engine::Button> b;
    /// Every image under the button (nested widgets included), fetched on first use.
    std::vector<engine::Ref<engine::Image>> ci;
    /// Material id of the disabled look.
    std::string grayscale;
    /// Scale factor of "Content" while pressed.
    float size = 1.0f;
    /// The scale of "Content" taken at creation.
    engine::Vector3 originalsize{1.0f, 1.0f, 1.0f};
    /// The child object "Content"; none when the button has no such child.
    engine::Ref<engine::GameObject> tr_scale;

    engine::Button* btn();
    const std::vector<engine::Ref<engine::Image>>& childimages();

    /// Removes every click listener code added, then adds `action`: one action per button.
    void AddListener(std::function<void()> action);
    /// Sets the button's interactable flag; off puts `grayscale` on every image under it, on
    /// takes the material off again.
    void SetInteractable(bool on);

    /// "Content" shrinks to `size` x `originalsize` when the button is interactable.
    virtual void OnPointerDown(engine::PointerEvent& event);
    /// "Content" back to `originalsize` when the button is interactable.
    virtual void OnPointerUp(engine::PointerEvent& event);

    bool ReceivesPointer(engine::PointerEventType type) const override;
    void OnPointerEvent(engine::PointerEvent& event) override;
    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};

}  // namespace plumvale
