// engine::InputField: a text entry: its text, the placeholder shown while it is empty, a
// character limit, and the typing and submitting that the app's keyboard feeds.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Text is UTF-8; the limit counts characters (code points), never splitting one. A tap focuses
/// an interactable field; typing goes to the focused field through TypeText, Submit ends it.
class InputField final : public Copyable<InputField, Selectable> {
public:
    static constexpr const char* kComponentName = "InputField";

    /// Called with the new text whenever it changes (not for the WithoutNotify form).
    UiEvent<const std::string&> onValueChanged;
    /// Called with the text when editing ends (Submit).
    UiEvent<const std::string&> onEndEdit;
    /// Shows the text, when set.
    Ref<Text> textComponent;
    /// Enabled exactly while the text is empty, when set.
    Ref<Graphic> placeholder;

    const std::string& GetText() const { return text_; }
    /// Cut to the character limit.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }

    /// 0: no limit. Lowering it cuts the current text (notified).
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    bool IsFocused() const { return focused_; }
    void Focus();
    /// Appends typed characters to a focused, interactable field up to the limit; returns
    /// whether anything was added.
    bool TypeText(std::string_view characters);
    /// Removes the last character of a focused field.
    bool Backspace();
    /// Ends editing: the field loses focus and onEndEdit runs.
    void Submit();

    bool ReceivesPointer(PointerEventType type) const override { return type == PointerEventType::Click; }
    void OnPointerEvent(PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string_view text, bool notify);
    void ShowText();

    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
};

}  // namespace engine
