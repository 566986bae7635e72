// The story runtime's UI components: visibility fades, the printer, the continue marker and the
// scriptable button's binding.
#include "engine/story/StoryUI.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/story/StoryChoicePanel.h"
#include "engine/story/StoryContinueMarker.h"
#include "engine/story/StoryEngine.h"
#include "engine/story/StoryPrinterPanel.h"
#include "engine/story/StoryScriptableButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace engine {

// ---- StoryUI ---------------------------------------------------------------------------------

StoryUI::StoryUI(const StoryUI& other)
    : Component(other), canvasGroup(other.canvasGroup), fadeSeconds(other.fadeSeconds), visible_(other.visible_) {}

void StoryUI::Awake() {
    // A group set by the template wins, then one on the object itself; failing both, one is added,
    // so the alpha can be read below.
    if (!canvasGroup) {
        CanvasGroup* own = GetComponent<CanvasGroup>();
        canvasGroup = own != nullptr ? own : &GetGameObject().AddComponent<CanvasGroup>();
    }
    // Any alpha above 0 counts as visible, so a template saved at 0.3 starts as shown.
    visible_ = canvasGroup->Alpha() > 0.0f;
}

// visible_ takes the new state at once, while the alpha follows over fadeSeconds. The task ends
// with the fade, or at once when there is nothing to fade.
Task<void> StoryUI::ChangeVisibilityAsync(bool visible) {
    visible_ = visible;
    // A fade still running has to end first, even when the alpha is set directly below; otherwise
    // the old tween would keep moving it towards the previous target.
    fade_.Kill();
    CanvasGroup* group = canvasGroup.Get();
    const float alpha = visible ? 1.0f : 0.0f;
    if (group == nullptr || !(fadeSeconds > 0.0f) || group->Alpha() == alpha) {
        if (group != nullptr) group->SetAlpha(alpha);
        return LambdaTask([]() -> Task<void> { co_return; });
    }
    fade_ = UiTweens::Fade(*group, alpha, fadeSeconds);
    fade_.SetClock(ClockType::Unscaled);
    Task<void> task = Fade(fade_);
    task.BindTo(*this);
    return task;
}

// Takes its own Tween because a later call puts another one in fade_ while this coroutine may
// still be waiting.
Task<void> StoryUI::Fade(Tween tween) { co_await tween.WaitForEnd(); }

void StoryUI::SetVisible(bool visible) {
    visible_ = visible;
    fade_.Kill();
    if (CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(visible ? 1.0f : 0.0f);
}

void StoryUI::Show() { ChangeVisibilityAsync(true).Forget(); }

void StoryUI::Hide() { ChangeVisibilityAsync(false).Forget(); }

// ---- StoryPrinterPanel -----------------------------------------------------------------------

void StoryPrinterPanel::SetMessage(std::string author, std::string message) {
    author_ = std::move(author);
    message_ = std::move(message);
    if (Text* text = authorText.Get()) text->text = author_;
    if (Text* text = messageText.Get()) text->text = message_;
}

bool StoryPrinterPanel::IsInteractable() const {
    const CanvasGroup* group = Group();
    return group != nullptr && group->interactable;
}

void StoryPrinterPanel::SetInteractable(bool interactable) {
    if (CanvasGroup* group = Group()) group->interactable = interactable;
}

// ---- StoryContinueMarker ---------------------------------------------------------------------

void StoryContinueMarker::Continue() { StoryEngine::Continue(); }

// ---- StoryChoicePanel ------------------------------------------------------------------------

void StoryChoicePanel::Awake() {
    StoryUI::Awake();
    // ShowChoices copies this button, so the original is switched off here and each copy is
    // switched on there.
    if (Button* button = choiceButton.Get()) button->GetGameObject().SetActive(false);
}

void StoryChoicePanel::ShowChoices(const std::vector<std::string>& texts) {
    ClearChoices();
    Button* original = choiceButton.Get();
    if (original == nullptr) return;
    GameObject& source = original->GetGameObject();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Button& copy = Instantiate(*original, source.Parent());
        GameObject& object = copy.GetGameObject();
        object.SetName(source.Name() + "_" + std::to_string(i + 1));
        Vector3 place = source.GetTransform().LocalPosition();
        // Counts down from the original's place: with spacing 50 and y 200, three choices sit at
        // 200, 150 and 100.
        place.y -= spacing * static_cast<float>(i);
        object.GetTransform().SetLocalPosition(place);
        if (Text* label = object.GetComponentInChildren<Text>(true)) label->text = texts[i];
        // Captures i by value, as the loop is over by the time of a click. Choose counts from 0,
        // while the object names count from 1.
        copy.onClick.Add([i] { StoryEngine::Choose(i); });
        object.SetActive(true);
        shown_.emplace_back(copy);
    }
    Show();
}

void StoryChoicePanel::ClearChoices() {
    for (const Ref<Button>& button : shown_) {
        if (Button* live = button.Get()) engine::Destroy(live->GetGameObject());
    }
    // Read before the clear, so that Hide runs only when there were buttons and a call on an empty
    // panel starts no fade.
    const bool had = !shown_.empty();
    shown_.clear();
    if (had) Hide();
}

std::vector<Button*> StoryChoicePanel::ChoiceButtons() const {
    std::vector<Button*> buttons;
    for (const Ref<Button>& button : shown_) {
        // A button marked for destruction can still be reached through its Ref, so it is filtered
        // out here.
        if (Button* live = button.Get(); live != nullptr && !live->GetGameObject().IsPendingDestroy()) {
            buttons.push_back(live);
        }
    }
    return buttons;
}

// ---- StoryScriptableButton -------------------------------------------------------------------

void StoryScriptableButton::Awake() {
    if (!button) button = GetComponent<Button>();
}

void StoryScriptableButton::BindUIEvents() {
    Button* target = button.Get();
    // A nonzero id means already bound; a second listener would make one click call OnButtonClick
    // twice.
    if (target == nullptr || clickListener_ != 0) return;
    // The listener holds a Ref instead of this, so a click after the component has gone does
    // nothing.
    Ref<StoryScriptableButton> self(*this);
    clickListener_ = target->onClick.Add([self] {
        if (StoryScriptableButton* live = self.Get()) live->OnButtonClick();
    });
}

void StoryScriptableButton::UnbindUIEvents() {
    // OnDisable and OnDestroy both come here, so the later call finds 0 and returns. The reset
    // below lets the next enable bind again.
    if (clickListener_ == 0) return;
    if (Button* target = button.Get()) target->onClick.Remove(clickListener_);
    clickListener_ = 0;
}

}  // namespace engine
