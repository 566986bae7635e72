// Reading and answering the message box in tests.
#include "tests/support/dialog/DialogReader.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "ui/MessageBox.h"

namespace plumvale::test {
namespace {

// Finds the running engine's message box and turns what it shows into plain data, or presses one
// of its buttons. The box is looked up anew on each call, so no pointer to it outlives a call.
// Read lists the shown buttons, PressLabel and Answer choose a name from that list, and Press does
// the pressing. A press that cannot be made is a test failure as well as a false result, while
// reading stays silent.
MessageBox* Box() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (engine == nullptr) return nullptr;
    for (MessageBox* box : engine->FindObjectsOfType<MessageBox>(true)) {
        // A box already marked for destruction can still turn up in the search, so it is passed
        // over in favour of a live one.
        if (!box->IsPendingDestroy()) return box;
    }
    return nullptr;
}

struct Slot {
    const char* name;
    engine::Ref<CustomButton> MessageBox::*button;
};

// The order matters: Read lists buttons in it, and Answer presses the first one that fits.
constexpr Slot kSlots[] = {
    {"Button_Confirm", &MessageBox::btn_confirm},
    {"Button_Accept", &MessageBox::btn_accept},
    {"Button_AcceptWealth", &MessageBox::btn_acceptwealth},
    {"Button_Cancel", &MessageBox::btn_cancel},
};

CustomButton* Shown(MessageBox& box, const Slot& slot) {
    CustomButton* button = (box.*slot.button).Get();
    // A button that is active itself but sits under an inactive parent counts as hidden.
    return button != nullptr && button->GetGameObject().ActiveInHierarchy() ? button : nullptr;
}

}  // namespace

const DialogButton* Dialog::Button(std::string_view label) const {
    for (const DialogButton& button : buttons) {
        if (button.label == label) return &button;
    }
    return nullptr;
}

bool DialogReader::IsShowing() {
    MessageBox* box = Box();
    return box != nullptr && box->IsOpen() && !box->msglist.empty();
}

std::optional<Dialog> DialogReader::Read() {
    if (!IsShowing()) return std::nullopt;
    // IsShowing has just found a box, so the pointer is not null here.
    MessageBox& box = *Box();
    Dialog dialog;
    if (auto* title = box.text_title.Get()) dialog.title = title->text;
    if (auto* text = box.text_msg.Get()) dialog.text = text->text;
    for (const Slot& slot : kSlots) {
        if (CustomButton* button = Shown(box, slot)) {
            engine::Text* label = button->txt_label.Get();
            dialog.buttons.push_back({slot.name, label != nullptr ? label->text : std::string()});
        }
    }
    return dialog;
}

std::size_t DialogReader::Queued() {
    MessageBox* box = Box();
    // Counts records even while the box is not open, so this can be above 0 when IsShowing is
    // false.
    return box != nullptr ? box->msglist.size() : 0;
}

bool DialogReader::Press(std::string_view buttonName) {
    if (!IsShowing()) {
        ADD_FAILURE() << "no dialog is shown to press " << buttonName << " on";
        return false;
    }
    MessageBox& box = *Box();
    for (const Slot& slot : kSlots) {
        // Compares the characters, not the pointers, since one side is a string_view.
        if (slot.name != buttonName) continue;
        CustomButton* button = Shown(box, slot);
        // Leaves the loop for the shared failure below, so a hidden button and an unknown name are
        // reported alike.
        if (button == nullptr || !button->button.IsAlive()) break;
        if (!button->button->Press()) {
            ADD_FAILURE() << buttonName << " is shown but does not take the press";
            return false;
        }
        return true;
    }
    ADD_FAILURE() << "the dialog shows no " << buttonName;
    return false;
}

bool DialogReader::PressLabel(std::string_view label) {
    std::optional<Dialog> dialog = Read();
    const DialogButton* button = dialog ? dialog->Button(label) : nullptr;
    if (button == nullptr) {
        ADD_FAILURE() << "the dialog shows no button labelled \"" << label << "\"";
        return false;
    }
    // The name lives in the local dialog, which lasts until Press has returned.
    return Press(button->name);
}

bool DialogReader::Answer(bool answer) {
    std::optional<Dialog> dialog = Read();
    if (!dialog) {
        ADD_FAILURE() << "no dialog is shown to answer";
        return false;
    }
    for (const DialogButton& button : dialog->buttons) {
        // With a lone confirm button, Answer(false) finds no match and fails.
        const bool positive = button.name != "Button_Cancel";
        if (positive == answer) return Press(button.name);
    }
    ADD_FAILURE() << "the dialog has no " << (answer ? "positive" : "cancel") << " button";
    return false;
}

}  // namespace plumvale::test
