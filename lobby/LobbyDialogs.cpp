// The lobby screens' dialogs.
#include "lobby/LobbyDialogs.h"

#include <utility>

#include "engine/text/Localization.h"
#include "ui/MessageBox.h"

namespace plumvale::lobby {
namespace {

// Translates both terms while the entry is being queued, not when it is shown, and hands the
// finished message to the shared message box. The confirm and yes/no entry points below differ
// only in the box type they pass, so a change to how messages are built belongs in this one place.
void Queue(eMessageBoxType type, std::string_view titleTerm, std::string_view textTerm,
           std::function<void(bool)> onResult) {
    MessageBox::MessageData message;
    message.type = type;
    message.title = Tr(titleTerm);
    message.msg = Tr(textTerm);
    message.onResult = std::move(onResult);
    MessageBox::Instance()->AddMessage(std::move(message));
}

}  // namespace

std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

void QueueConfirm(std::string_view titleTerm, std::string_view textTerm, std::function<void(bool)> onResult) {
    Queue(eMessageBoxType::Confirm, titleTerm, textTerm, std::move(onResult));
}

void QueueYesNo(std::string_view titleTerm, std::string_view textTerm, std::function<void(bool)> onResult) {
    Queue(eMessageBoxType::YesNo, titleTerm, textTerm, std::move(onResult));
}

}  // namespace plumvale::lobby
