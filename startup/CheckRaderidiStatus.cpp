// The kick-out watcher.
#include "startup/CheckRaderidiStatus.h"

#include "engine/services/Services.h"
#include "net/RestAPIHooks.h"
#include "startup/ToastRaderidiManager.h"

namespace plumvale {

// Connects the platform's server events to the quitting dialog: registration passes a static
// function, so no watcher object has to stay alive for it, and each kick-out event then queues a
// dialog whose answer goes to ToastRaderidiManager::OnMsgResultQuit.
void CheckRaderidiStatus::StartObserve() {
    engine::Services::Platform().AddServerEventHandler(&CheckRaderidiStatus::RaderidiEventHandler);
}

void CheckRaderidiStatus::RaderidiEventHandler(const engine::ServerEvent& message) {
    // The category is optional, so it must be tested before the next line dereferences it.
    if (!message.category) return;
    if (*message.category != kAppKickout && *message.category != kTransferKickout) return;
    RestAPIHooks::ServerAlerts().AddConfirmMessage("SystemAlert/Toast_Kickout", ToastRaderidiManager::kTitleTerm,
                                                   ToastRaderidiManager::kConfirmTerm,
                                                   &ToastRaderidiManager::OnMsgResultQuit);
}

}  // namespace plumvale
