// The local analytics: answers the dependency check on the next frame, records the events.
#include "engine/services/LocalAnalytics.h"

#include "engine/core/Log.h"
#include "engine/services/AnswerLater.h"

namespace engine {

// Answers the dependency check from a configured flag and keeps logged events in memory. The check
// is counted and its status fixed when the call is made, and the callback gets that status through
// AnswerLater. LogEvent stores and logs before it returns.
LocalAnalytics::LocalAnalytics() : LocalAnalytics(Settings{}) {}
LocalAnalytics::LocalAnalytics(Settings settings) : settings_(settings) {}

const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus status) {
    return status == AnalyticsDependencyStatus::Available ? "Available" : "Unavailable";
}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> onResult) {
    ++dependencyChecks_;
    auto status =
        settings_.dependenciesAvailable ? AnalyticsDependencyStatus::Available : AnalyticsDependencyStatus::Unavailable;
    // The lambda holds copies and no `this`, so a pending answer does not depend on the object.
    AnswerLater([onResult = std::move(onResult), status] {
        if (onResult) onResult(status);
    });
}

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    events_.push_back({std::string(name), parameters});
    Log::Info("Analytics event " + DescribeAnalyticsEvent(name, parameters));
}

}  // namespace engine
