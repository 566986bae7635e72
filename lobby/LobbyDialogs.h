// The lobby screens' dialogs: translated terms queued on the message box.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plumvale::lobby {

/// The current language's text of `term` (empty, with the localization's log line, when missing).
std::string Tr(std::string_view term);
/// Queues a Confirm message of the two terms; `onResult` may be empty.
void QueueConfirm(std::string_view titleTerm, std::string_view textTerm, std::function<void(bool)> onResult = nullptr);
/// Queues a Yes/No message of the two terms; `onResult` hears true for Yes.
void QueueYesNo(std::string_view titleTerm, std::string_view textTerm, std::function<void(bool)> onResult);

}  // namespace plumvale::lobby
