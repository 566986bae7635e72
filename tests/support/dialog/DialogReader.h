// DialogReader: what a screen test sees of the message box: the open dialog's title, text and
// buttons, and answering it by pressing one of them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumvale::test {

/// One shown button of the dialog.
struct DialogButton {
    /// The canvas object's name: "Button_Confirm", "Button_Accept", "Button_Cancel" or
    /// "Button_AcceptWealth".
    std::string name;
    std::string label;
};

/// The dialog as the player would read it.
struct Dialog {
    std::string title;
    /// The message text of the body shown.
    std::string text;
    /// The shown buttons, in the order confirm, accept, accept-with-price, cancel.
    std::vector<DialogButton> buttons;

    /// The shown button with that label, or none.
    const DialogButton* Button(std::string_view label) const;
};

/// Reads the message box of the running engine without making one. Main thread, inside an
/// engine test.
class DialogReader {
public:
    /// Whether a dialog is shown now.
    static bool IsShowing();
    /// The dialog shown now; none when the box does not exist or shows nothing.
    static std::optional<Dialog> Read();
    /// Records waiting, the shown one included; 0 without a box.
    static std::size_t Queued();

    /// Presses the shown button of that canvas name ("Button_Cancel"), as a tap would; false
    /// (and a test failure) when no dialog is shown or that button is hidden.
    static bool Press(std::string_view buttonName);
    /// Presses the shown button whose label is `label`.
    static bool PressLabel(std::string_view label);
    /// Presses the positive button of whatever layout is shown (confirm, accept or
    /// accept-with-price), or cancel when `answer` is false.
    static bool Answer(bool answer = true);
};

}  // namespace plumvale::test
