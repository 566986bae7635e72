// The kick-out watcher: turns the platform's kick-out events into the quitting dialog.
#pragma once

#include <string_view>

#include "engine/services/IPlatformSdk.h"

namespace plumvale {

/// Created with the platform wrapper; holds no state. Main thread only.
class CheckRaderidiStatus {
public:
    /// The two event categories that end the session.
    static constexpr std::string_view kAppKickout = "serverPushAppKickout";
    static constexpr std::string_view kTransferKickout = "serverPushTransferKickout";

    /// Registers `RaderidiEventHandler` for the platform SDK's server events, for the rest of the run.
    void StartObserve();
    /// Queues the kick-out dialog ("SystemAlert/Toast_Kickout", whose answer quits) for each
    /// kick-out event; events of other categories or without one are ignored.
    static void RaderidiEventHandler(const engine::ServerEvent& message);
};

}  // namespace plumvale
