// engine::StoryPrinterPanel: the text printer of the story runtime: who speaks and what is said.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/story/StoryUI.h"
#include "engine/ui/Text.h"

namespace engine {

/// The runtime shows each print line here and makes the printer visible (without waiting for
/// the fade). Active is its object's own active flag; interactable is its canvas group's.
class StoryPrinterPanel final : public Copyable<StoryPrinterPanel, StoryUI> {
public:
    static constexpr const char* kComponentName = "StoryPrinterPanel";

    /// Where the author and the text are written; either may be none.
    Ref<Text> authorText;
    Ref<Text> messageText;

    const std::string& Author() const { return author_; }
    const std::string& Message() const { return message_; }
    /// Shows a line (the runtime does; variables already expanded).
    void SetMessage(std::string author, std::string message);

    bool IsActive() const { return GetGameObject().ActiveSelf(); }
    void SetActive(bool active) { GetGameObject().SetActive(active); }
    bool IsInteractable() const;
    void SetInteractable(bool interactable);

private:
    std::string author_;
    std::string message_;
};

}  // namespace engine
