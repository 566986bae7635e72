// The analytics wrapper: initialised at start-up, sends the game's analytics events.
#pragma once

#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/services/AnalyticsParameter.h"

namespace plumvale {

/// A plain-object singleton without state of its own. Main thread only.
class FBAnalyticsManager : public Singleton<FBAnalyticsManager> {
    friend class Singleton<FBAnalyticsManager>;

public:
    /// Asks the analytics SDK to check and fix its dependencies (an unavailable answer logs one
    /// error line naming the status; later events are sent all the same), and registers this
    /// manager as the game-server client's analytics log.
    void Initialize();
    /// Logs one analytics event.
    void SendLog(std::string_view name, const std::vector<AnalyticsParameter>& parameters);

protected:
    FBAnalyticsManager() = default;
};

}  // namespace plumvale
