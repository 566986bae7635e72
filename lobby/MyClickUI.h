// MyClickUI: the blinking tap pointer of the tutorials, a custom UI of the story runtime placed at
// the tutorial mask's hole.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/story/StoryUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace plumvale {

/// Main thread only. The blink runs on the scaled clock from OnShowOn until OnShowOff or the next
/// OnShowOn; hiding the pointer leaves it running.
class MyClickUI final : public engine::Copyable<MyClickUI, engine::StoryUI> {
public:
    static constexpr const char* kComponentName = "MyClickUI";
    /// Seconds each frame of the blink shows.
    static constexpr float kBlinkSeconds = 0.25f;

    engine::Ref<engine::Image> image_click;
    /// The two frames of the blink.
    std::vector<engine::SpritePtr> sprites_click;
    bool isOn = false;

    /// Shown, `isOn`, and its canvas group lets taps through to the target below.
    void Show() override;
    void Hide() override;
    /// Places the pointer at the mask's hole (through the runtime's UI camera) moved by the
    /// offset in the parent's units, and starts the blink again.
    void OnShowOn(float xOffset, float yOffset);
    void OnShowOff();
    /// Whether a blink routine runs.
    bool IsBlinking() const { return blink_.IsRunning(); }
    /// The pointer's rectangle (the image's) and this component's own.
    engine::RectTransform* rt();
    engine::RectTransform* rect_canvas();

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine Blink();
    engine::Ref<engine::RectTransform> rt_;
    engine::Ref<engine::RectTransform> rectCanvas_;
    engine::RoutineHandle blink_;
};

}  // namespace plumvale
