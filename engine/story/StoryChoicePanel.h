// engine::StoryChoicePanel: the story runtime's choice handler: a button for each choice the
// playing script offers.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/story/StoryUI.h"
#include "engine/ui/Button.h"

namespace engine {

/// While a choice group waits, the runtime shows one copy of `choiceButton` per choice, in script
/// order, each `spacing` units below the one before, with the choice's text in the copy's first
/// Text; a click picks that choice (StoryEngine::Choose). The copies go and the panel hides once a
/// choice is picked or the script stops. The template's own button stays hidden.
class StoryChoicePanel final : public Copyable<StoryChoicePanel, StoryUI> {
public:
    static constexpr const char* kComponentName = "StoryChoicePanel";

    Ref<Button> choiceButton;
    float spacing = 120.0f;

    /// The runtime calls these.
    void ShowChoices(const std::vector<std::string>& texts);
    void ClearChoices();
    /// The buttons shown now, in choice order.
    std::vector<Button*> ChoiceButtons() const;

protected:
    void Awake() override;

private:
    std::vector<Ref<Button>> shown_;
};

}  // namespace engine
