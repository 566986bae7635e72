// The comparison popup of the character-growth screens.
#include "ui/Popup_Help.h"

#include <utility>

#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"

namespace plumvale {
namespace {

// Fills the level-comparison popup and opens it. Each Set_ method calls the caller's describe
// functions for two consecutive levels, builds two strings and passes them to Show with the level
// numbers to print. Show writes the widgets, skipping those that are gone, and then opens the
// popup. The level pattern is translated once in Awake, so that must have run before a Set_ method
// is called.
void SetText(const engine::Ref<engine::Text>& target, std::string value) {
    if (engine::Text* text = target.Get()) text->text = std::move(value);
}

}  // namespace

void Popup_Help::Awake() {
    // This override hides the base version, so the base's own setup runs only through this call.
    CanvasGroupControl::Awake();
    term = engine::Localization::GetTranslation(kLevelTerm);
}

void Popup_Help::Set_Piece(engine::SpritePtr icon, const std::string& name, int level, const Describe& func,
                           const Describe& func1) {
    std::array<std::string, 2> descriptions;
    for (int i = 0; i < 2; ++i) {
        // An empty std::function throws when called, hence the test. `func` is also asked for
        // `level` + 1, even at the top level, so it must have an answer there.
        descriptions[i] = func ? func(level + i) : std::string();
        // With level 3 the first text is func(3), a line break and func1(3); the second uses 4 in
        // both. If `func` is empty, the text starts with the line break.
        if (func1) descriptions[i] += "\n" + func1(level + i);
    }
    Show(std::move(icon), name, {level, level + 1}, descriptions);
}

void Popup_Help::Set_AffinityAndSkill(engine::SpritePtr icon, const std::string& name, int level,
                                      const Describe& func) {
    std::array<std::string, 2> descriptions;
    for (int i = 0; i < 2; ++i) descriptions[i] = func ? func(level + i) : std::string();
    // The printed numbers run one ahead of the argument: level 0 prints 1 and 2 beside func(0) and
    // func(1).
    Show(std::move(icon), name, {level + 1, level + 2}, descriptions);
}

void Popup_Help::Set_Artifact(engine::SpritePtr icon, const std::string& name, int level, const DescribeList& func,
                              const DescribeList& func1) {
    std::array<std::string, 2> descriptions;
    for (int i = 0; i < 2; ++i) {
        // The list is flattened first, so the line break added below separates the last item of
        // `func` from the first of `func1`.
        descriptions[i] = func ? ConvertListToString(func(level + i)) : std::string();
        if (func1) descriptions[i] += "\n" + ConvertListToString(func1(level + i));
    }
    Show(std::move(icon), name, {level, level + 1}, descriptions);
}

std::string Popup_Help::ConvertListToString(const std::vector<std::string>& list) {
    std::string joined;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Putting the break before each item but the first leaves none at the end: "a", "b" gives
        // "a\nb".
        if (i > 0) joined += "\n";
        joined += list[i];
    }
    return joined;
}

void Popup_Help::Show(engine::SpritePtr icon, const std::string& name, std::array<int, 2> levels,
                      const std::array<std::string, 2>& descriptions) {
    if (engine::Image* image = img_icon.Get()) image->sprite = std::move(icon);
    SetText(text_name, name);
    for (std::size_t i = 0; i < 2; ++i) {
        SetText(texts_level[i], engine::Format(term, engine::NumberFormat::Format(levels[i], "N0")));
        SetText(texts_desc[i], descriptions[i]);
    }
    // Opened last, so the popup never appears with the previous entry's texts.
    Open();
}

}  // namespace plumvale
