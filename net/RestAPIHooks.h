// Where the UI, the player state and the analytics service plug into the game-server client.
#pragma once

#include <memory>

#include "engine/services/IAnalyticsLog.h"
#include "net/IAuthRefresher.h"
#include "net/IServerAlerts.h"

namespace plumvale {

/// Process-wide registrations that outlive any one client instance. Without a registration
/// a headless default stands in: alerts and re-authorization requests are logged and never
/// answered, analytics events are logged. Main thread only.
class RestAPIHooks {
public:
    /// Shared ownership: the registrant may drop its own reference. Null restores the default.
    static void SetServerAlerts(std::shared_ptr<IServerAlerts> alerts);
    static void SetAuthRefresher(std::shared_ptr<IAuthRefresher> refresher);
    static void SetAnalyticsLog(std::shared_ptr<IAnalyticsLog> analytics);

    /// The registered implementation, or the headless default. Never null.
    static IServerAlerts& ServerAlerts();
    static IAuthRefresher& AuthRefresher();
    static IAnalyticsLog& AnalyticsLog();

    /// Back to the headless defaults (between tests).
    static void Reset();
};

}  // namespace plumvale
