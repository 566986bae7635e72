// The analytics wrapper.
#include "startup/FBAnalyticsManager.h"

#include <memory>
#include <string>

#include "core/PrintLog.h"
#include "engine/services/Services.h"
#include "net/RestAPIHooks.h"

namespace plumvale {
namespace {

// The client's hook owns its registrant; the singleton is reached afresh on every event.
class AnalyticsLogHook final : public IAnalyticsLog {
public:
    // Carries events raised in the game-server client to the manager, which passes name and
    // parameters on to the analytics service unchanged.
    void SendLog(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
        FBAnalyticsManager::Instance().SendLog(name, parameters);
    }
};

}  // namespace

void FBAnalyticsManager::Initialize() {
    // The answer is used for the log line alone. Nothing waits for it, so the hook below is
    // registered whatever the status turns out to be.
    engine::Services::Analytics().CheckAndFixDependencies([](engine::AnalyticsDependencyStatus status) {
        if (status != engine::AnalyticsDependencyStatus::Available) {
            PrintLog::LogError(std::string("Could not resolve all analytics dependencies: ") +
                               engine::AnalyticsDependencyStatusName(status));
        }
    });
    // From here on the client's events reach SendLog. The manager keeps no pointer to the hook.
    RestAPIHooks::SetAnalyticsLog(std::make_shared<AnalyticsLogHook>());
}

void FBAnalyticsManager::SendLog(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    engine::Services::Analytics().LogEvent(name, parameters);
}

}  // namespace plumvale
