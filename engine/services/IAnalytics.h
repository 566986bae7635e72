// The analytics SDK as the game calls it: a dependency check and event logging.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/services/AnalyticsParameter.h"

namespace engine {

/// Whether the SDK's dependencies on the device are usable.
enum class AnalyticsDependencyStatus { Available, Unavailable };

/// "Available" or "Unavailable".
const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus status);

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    /// Checks, and where it can fixes, the SDK's dependencies; answers on a later frame.
    virtual void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> onResult) = 0;
    /// Logs one event with its parameters.
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace engine
