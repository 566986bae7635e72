// The local stand-in for the analytics SDK: a configured dependency status and recorded events.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/IAnalytics.h"

namespace engine {

/// Events are kept in order and written to the debug log at information level.
class LocalAnalytics final : public IAnalytics {
public:
    struct Settings {
        bool dependenciesAvailable = true;
    };

    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    LocalAnalytics();
    explicit LocalAnalytics(Settings settings);

    Settings& Configure() { return settings_; }
    const std::vector<Event>& Events() const { return events_; }
    int DependencyChecks() const { return dependencyChecks_; }

    void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> onResult) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;

private:
    Settings settings_;
    std::vector<Event> events_;
    int dependencyChecks_ = 0;
};

}  // namespace engine
