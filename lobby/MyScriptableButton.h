// MyScriptableButton: the button of the story runtime's UI that ends a script, with its skip
// confirmation popup.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/story/StoryEngine.h"
#include "engine/story/StoryScriptableButton.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace plumvale {

/// Made by the runtime from the configuration's custom UIs; its object is hidden once made and
/// active again whenever a script stops. Main thread only.
class MyScriptableButton final : public engine::Copyable<MyScriptableButton, engine::StoryScriptableButton> {
public:
    static constexpr const char* kComponentName = "MyScriptableButton";

    engine::UiEvent<> OnButtonClicked;
    engine::Ref<engine::CanvasGroup> panel_popup;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> desc;

    /// Stops the script and destroys the runtime.
    void OnExist();
    void InvokeOnButtonClicked();
    /// The story's and the tutorial's skip question.
    void OnButtonSkip();
    void OnButtonTutorialSkip();
    void OnYesButtonClick();
    void OnNoButtonClick();
    bool IsPopupShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnButtonClick() override;

private:
    void ShowPopup(const char* titleTerm, const char* descTerm);
    void SetPopup(bool shown);
    engine::StoryEngine::ListenerId stopListener_ = 0;
};

}  // namespace plumvale
