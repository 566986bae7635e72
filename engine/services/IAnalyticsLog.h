// Analytics event logging, as the game-server client reaches it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/services/AnalyticsParameter.h"

namespace plumvale {

/// Registered by the analytics service at start-up (`RestAPIHooks::SetAnalyticsLog`).
class IAnalyticsLog {
public:
    virtual ~IAnalyticsLog() = default;

    /// Logs one event, e.g. "ReqUserInfo" with the integer parameter "Flag".
    virtual void SendLog(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace plumvale
