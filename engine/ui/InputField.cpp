// InputField: text, limit by characters, focus, typing and submitting.
#include "engine/ui/InputField.h"

namespace engine {
namespace {

// Keeps UTF-8 text within a limit of code points. Setting, typing, deleting and changing the limit
// all end in Set, which cuts, compares, stores and shows the text before it notifies. Typing,
// deleting and submitting need focus, which is lost on Submit and on disabling.
bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

/// The byte length of the first `limit` code points of `text` (all of it when shorter).
std::size_t PrefixOfCharacters(std::string_view text, int limit) {
    if (limit <= 0) return text.size();
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        // Tested before counting, so the cut falls where the first surplus character starts: with
        // limit 1, a two-byte character followed by a letter returns 2.
        if (characters == limit) return i;
        ++characters;
    }
    return text.size();
}

}  // namespace

void InputField::Set(std::string_view text, bool notify) {
    // The copy is made before text_ changes, since the view may point into text_ itself, as it
    // does from Backspace.
    std::string cut(text.substr(0, PrefixOfCharacters(text, characterLimit_)));
    if (cut == text_) return;
    text_ = std::move(cut);
    ShowText();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    Set(text_, true);
}

void InputField::Focus() {
    if (IsInteractable()) focused_ = true;
}

bool InputField::TypeText(std::string_view characters) {
    if (!focused_ || !IsInteractable() || characters.empty()) return false;
    std::string before = text_;
    Set(text_ + std::string(characters), true);
    // At the limit Set cuts the addition off again, and the equal text yields false.
    return text_ != before;
}

bool InputField::Backspace() {
    if (!focused_ || !IsInteractable() || text_.empty()) return false;
    std::size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
    Set(std::string_view(text_).substr(0, end), true);
    return true;
}

void InputField::Submit() {
    if (!focused_) return;
    // Cleared before the callback, so a handler sees the field unfocused and can focus it again.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::ShowText() {
    if (Text* shown = textComponent.Get()) shown->text = text_;
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

void InputField::OnPointerEvent(PointerEvent& event) {
    if (event.type != PointerEventType::Click || !IsInteractable()) return;
    Focus();
    event.used = true;
}

void InputField::OnEnable() { ShowText(); }

void InputField::OnDisable() { focused_ = false; }

}  // namespace engine
