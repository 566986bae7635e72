// TutorialStep and its kinds: one step of a tutorial, which darkens the screen but for a cut-out
// around a control (focus), shows a help text beside it (text) and waits for that control
// (event).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"
#include "lobby/UI_Hole.h"
#include "ui/TweenButton.h"

namespace plumvale {

/// The base step: it only reports its completion. Fields are set in the scene. Main thread only.
class TutorialStep : public engine::Component {
public:
    static constexpr const char* kComponentName = "TutorialStep";

    std::string tutorialID;
    int stepNum = 0;
    /// Given by Play; called with `stepNum` on completion.
    std::function<void(int)> onComplete;

    virtual void Play(std::function<void(int)> complete);
    virtual void Stop() {}
    virtual void Complete();
    /// Gives control back to the tutorial's script (the story command SwitchToNaniMode, not awaited).
    virtual void CallNaninovel();
    virtual void CompleteNCallNani();
    virtual void RefreshGraphic() {}
};

/// A step that cuts the mask's hole around `rt_target` or `t_target`.
class TutorialStep_Focus : public TutorialStep {
public:
    static constexpr const char* kComponentName = "TutorialStep_Focus";

    /// The cut-out's size in canvas units; zero takes the target rectangle's own size.
    engine::Vector2 size{0.0f, 0.0f};
    /// Added to the cut-out's position, in canvas units.
    engine::Vector2 posOffset{0.0f, 0.0f};
    engine::Ref<engine::RectTransform> rt_target;
    engine::Ref<engine::GameObject> t_target;
    /// Whether presses go through the cut-out.
    bool hole_interactive = true;
    bool isPlaying = false;

    void Play(std::function<void(int)> complete) override;
    void Stop() override;
    void Complete() override;
    void RefreshGraphic() override;
    /// Places the cut-out. A step without the target its size needs logs an error and leaves the
    /// mask dark without a hole.
    virtual void SetHole();

protected:
    /// SetHole with the help text given.
    void PlaceHole(std::string_view key, float padding, UI_Hole::TextDirection direction);
};

/// A focus step with a help text beside the cut-out.
class TutorialStep_Text : public TutorialStep_Focus {
public:
    static constexpr const char* kComponentName = "TutorialStep_Text";

    std::string localizingkey;
    float padding = 0.0f;
    UI_Hole::TextDirection direction = UI_Hole::TextDirection::Left;

    void SetHole() override;
};

/// A text step that waits for its control: a button, a toggle, a scene event (completed by a
/// screen) or a tween button. Without `hole_interactive` it does the action itself at once.
class TutorialStep_Event : public TutorialStep_Text {
public:
    static constexpr const char* kComponentName = "TutorialStep_Event";
    enum class EventType { Button = 0, Toggle = 1, Event = 2, TweenButton = 3 };

    EventType eventType = EventType::Button;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Toggle> toggle;
    /// The scene event of the `Event` kind (its calls are bound in the scene).
    engine::UiEvent<> myevent;
    engine::Ref<TweenButton> tweenbutton;

    void Play(std::function<void(int)> complete) override;
    void Stop() override;
    void Complete() override;

protected:
    void OnDestroy() override;

private:
    /// Takes the listener Play added off its control.
    void RemoveListener();
    engine::ListenerId listener_ = 0;
};

}  // namespace plumvale
