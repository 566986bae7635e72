// The tutorial steps: completion, the cut-out, the help text and the controls they wait for.
#include "lobby/TutorialStep.h"

#include <memory>
#include <utility>

#include "core/PrintLog.h"
#include "engine/story/StoryEngine.h"
#include "lobby/StoryCommands.h"

namespace plumvale {
namespace {

// Runs tutorial steps around one shared mask, `UI_Hole`. Play stores the completion callback, and
// the focus kinds then cut the hole through the virtual SetHole, which the text kind overrides to
// add its help text. An interactive event step also listens to its control, whose event leads to
// CompleteNCallNani: the step completes, reports `stepNum`, and the script mode is started again.
// Each use of the mask checks first that it exists.
bool IsZero(engine::Vector2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }

std::string Describe(const TutorialStep& step) {
    return "[Tutorial] step " + std::to_string(step.stepNum) + " of \"" + step.tutorialID + "\" (" +
           step.GetGameObject().Name() + ")";
}

}  // namespace

// ---- TutorialStep ------------------------------------------------------------------------------

void TutorialStep::Play(std::function<void(int)> complete) { onComplete = std::move(complete); }

void TutorialStep::Complete() {
    if (onComplete) onComplete(stepNum);
}

void TutorialStep::CallNaninovel() { engine::StoryEngine::Execute(std::make_shared<SwitchToNaniMode>()).Forget(); }

// Complete is virtual, so an event step has dropped its listener and run its callback before the
// script is started.
void TutorialStep::CompleteNCallNani() {
    Complete();
    CallNaninovel();
}

// ---- TutorialStep_Focus ------------------------------------------------------------------------

void TutorialStep_Focus::Play(std::function<void(int)> complete) {
    onComplete = std::move(complete);
    SetHole();
    if (UI_Hole* hole = UI_Hole::Instance()) hole->Open();
    isPlaying = true;
}

void TutorialStep_Focus::Stop() {
    UI_Hole* hole = UI_Hole::Instance();
    if (hole != nullptr && hole->isOn) hole->Close();
}

void TutorialStep_Focus::Complete() {
    // The mask and `isPlaying` are settled before the callback runs; if the callback plays another
    // step, that step's hole is not wiped afterwards.
    if (UI_Hole* hole = UI_Hole::Instance()) hole->OffMask();
    isPlaying = false;
    TutorialStep::Complete();
}

void TutorialStep_Focus::RefreshGraphic() {
    if (isPlaying) SetHole();
}

void TutorialStep_Focus::SetHole() { PlaceHole({}, 0.0f, UI_Hole::TextDirection::Left); }

void TutorialStep_Focus::PlaceHole(std::string_view key, float padding, UI_Hole::TextDirection direction) {
    UI_Hole* hole = UI_Hole::Instance();
    if (hole == nullptr) return;
    engine::RectTransform* rect = rt_target.Get();
    engine::GameObject* object = t_target.Get();
    // A length below about 0.00001 counts as zero. Size (0, 0) needs `rt_target`, while (200, 100)
    // is used as given and accepts either target.
    if (IsZero(size)) {
        if (rect == nullptr) {
            PrintLog::LogError(Describe(*this) + " has no target rectangle to take the hole's size from");
            hole->OffMask();
            return;
        }
        hole->Set(*rect, posOffset, hole_interactive, key, padding, direction);
    } else {
        if (rect == nullptr && object == nullptr) {
            PrintLog::LogError(Describe(*this) + " has no target to cut the hole around");
            hole->OffMask();
            return;
        }
        if (rect != nullptr) {
            hole->SetWithSize(size, rect->GetGameObject().GetTransform().Position(), hole_interactive, key, padding,
                              direction);
        }
        // With both targets set, this later call gives the mask the position of `t_target` last.
        if (object != nullptr) {
            hole->SetWithSize(size, object->GetTransform().Position(), hole_interactive, key, padding, direction);
        }
    }
    if (!IsZero(posOffset)) hole->RePositionWithOffset(posOffset);
}

// ---- TutorialStep_Text -------------------------------------------------------------------------

void TutorialStep_Text::SetHole() { PlaceHole(localizingkey, padding, direction); }

// ---- TutorialStep_Event ------------------------------------------------------------------------

void TutorialStep_Event::Play(std::function<void(int)> complete) {
    // The listener holds a Ref and checks it when called, so it does nothing once the step can no
    // longer be reached.
    engine::Ref<TutorialStep_Event> self(*this);
    auto run = [self] {
        if (TutorialStep_Event* step = self.Get()) step->CompleteNCallNani();
    };
    // The Event kind has no control to miss, so it never counts as missing.
    const bool missing = (eventType == EventType::Button && !button) || (eventType == EventType::Toggle && !toggle) ||
                         (eventType == EventType::TweenButton && !tweenbutton);
    if (missing) {
        PrintLog::LogError(Describe(*this) + " has no control of its kind to wait for");
        onComplete = std::move(complete);
        if (UI_Hole* hole = UI_Hole::Instance()) hole->OffMask();
        return;
    }
    if (!hole_interactive) {
        // Stored before the action is invoked, because that action may complete the step during
        // the call. The mask is not opened and no listener is added.
        onComplete = std::move(complete);
        switch (eventType) {
            case EventType::Button:
                button->onClick.Invoke();
                break;
            case EventType::Toggle:
                // Setting the value silently and then invoking the event runs the handlers exactly
                // once, even if the toggle was already on.
                toggle->SetIsOnWithoutNotify(true);
                toggle->onValueChanged.Invoke(true);
                break;
            case EventType::Event:
                myevent.Invoke();
                break;
            case EventType::TweenButton:
                tweenbutton->onClickEvent.Invoke();
                break;
        }
        return;
    }
    TutorialStep_Focus::Play(std::move(complete));
    // Drops the listener of an earlier Play, so playing twice cannot complete the step twice on
    // one press.
    RemoveListener();
    switch (eventType) {
        case EventType::Button:
            listener_ = button->onClick.Add(run);
            break;
        case EventType::TweenButton:
            listener_ = tweenbutton->onClickEvent.Add(run);
            break;
        case EventType::Toggle:
            // Switched on before the listener is added, so this change does not complete the step;
            // the next change does, to on or off.
            toggle->SetIsOn(true);
            listener_ = toggle->onValueChanged.Add([run](bool) { run(); });
            break;
        case EventType::Event:
            break;
    }
}

void TutorialStep_Event::Stop() {
    // Without an interactive hole this step did not open the mask, so it leaves it alone.
    if (hole_interactive) TutorialStep_Focus::Stop();
}

void TutorialStep_Event::Complete() {
    if (!hole_interactive) {
        TutorialStep::Complete();
        return;
    }
    // Must precede the base call, whose callback could play this step again and add a new
    // listener.
    RemoveListener();
    TutorialStep_Focus::Complete();
}

void TutorialStep_Event::RemoveListener() {
    // Zero means no listener, which makes repeated calls harmless. Removal goes by the current
    // `eventType` and control, so neither may change while a listener is held.
    if (listener_ == 0) return;
    switch (eventType) {
        case EventType::Button:
            if (engine::Button* b = button.Get()) b->onClick.Remove(listener_);
            break;
        case EventType::TweenButton:
            if (TweenButton* b = tweenbutton.Get()) b->onClickEvent.Remove(listener_);
            break;
        case EventType::Toggle:
            if (engine::Toggle* t = toggle.Get()) t->onValueChanged.Remove(listener_);
            break;
        case EventType::Event:
            break;
    }
    listener_ = 0;
}

void TutorialStep_Event::OnDestroy() { RemoveListener(); }

}  // namespace plumvale
