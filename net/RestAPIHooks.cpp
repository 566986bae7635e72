// Registrations of the game-server client's hooks, with headless defaults.
#include "net/RestAPIHooks.h"

#include <string>
#include <utility>

#include "core/PrintLog.h"
#include "engine/core/ResetHooks.h"
#include "protocol/ResultCode.h"

namespace plumvale {
namespace {

// Without a message box nothing can answer; the dialog is only logged.
class HeadlessServerAlerts final : public IServerAlerts {
public:
    // The callback is dropped without being run, so whatever waits for the answer, such as
    // quitting or retrying, does not happen in a headless run.
    void AddSystemMessage(int resultcode, std::function<void(bool)>) override {
        PrintLog::LogWarning("Alert (no message box): SystemAlert/" + ResultCodeName(resultcode));
    }
    void AddRetrySystemMessage(int resultcode, std::function<void(bool)>) override {
        PrintLog::LogWarning("Alert (no message box): SystemAlert/Error_RetryMsg for " + ResultCodeName(resultcode));
    }
    void AddReconnectMessage() override { PrintLog::LogWarning("Alert (no message box): SystemAlert/NeedReconnect"); }
    void AddConfirmMessage(std::string_view msgTerm, std::string_view, std::string_view,
                           std::function<void(bool)>) override {
        PrintLog::LogWarning("Alert (no message box): " + std::string(msgTerm));
    }
    void AddConfirmMessageFormat(std::string_view msgTerm, std::string_view argument, std::string_view,
                                 std::string_view, std::function<void(bool)>) override {
        PrintLog::LogWarning("Alert (no message box): " + std::string(msgTerm) + " with " + std::string(argument));
    }
};

// Sends no authorization request. The client notices this when RefreshAuth returns and ends the
// re-authorization at once, so a later expired token can start another one.
class HeadlessAuthRefresher final : public IAuthRefresher {
public:
    void RefreshAuth() override {
        PrintLog::LogWarning("Re-authorization requested, but no player state is registered");
    }
};

class HeadlessAnalyticsLog final : public IAnalyticsLog {
public:
    void SendLog(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
        PrintLog::Log("Analytics: " + engine::DescribeAnalyticsEvent(name, parameters));
    }
};

struct Hooks {
    std::shared_ptr<IServerAlerts> alerts;
    std::shared_ptr<IAuthRefresher> refresher;
    std::shared_ptr<IAnalyticsLog> analytics;
};

// Creates the registrations on first use, and the initializer runs only once, so Reset is
// registered with the engine's reset hooks a single time. Going through this function instead of a
// plain global also keeps the registrations usable from other static initializers.
Hooks& Registered() {
    static Hooks& hooks = []() -> Hooks& {
        static Hooks created;
        engine::ResetHooks::Register("RestAPIHooks", &RestAPIHooks::Reset);
        return created;
    }();
    return hooks;
}

}  // namespace

void RestAPIHooks::SetServerAlerts(std::shared_ptr<IServerAlerts> alerts) { Registered().alerts = std::move(alerts); }

void RestAPIHooks::SetAuthRefresher(std::shared_ptr<IAuthRefresher> refresher) {
    Registered().refresher = std::move(refresher);
}

void RestAPIHooks::SetAnalyticsLog(std::shared_ptr<IAnalyticsLog> analytics) {
    Registered().analytics = std::move(analytics);
}

// The reference is backed by the registration's shared pointer, not by the caller. Replacing or
// resetting the registration may destroy the object, so fetch it anew for each call instead of
// keeping it.
IServerAlerts& RestAPIHooks::ServerAlerts() {
    static HeadlessServerAlerts headless;
    auto& registered = Registered().alerts;
    // The cast gives both branches the same type, so the expression yields a reference to the
    // existing object.
    return registered ? *registered : static_cast<IServerAlerts&>(headless);
}

IAuthRefresher& RestAPIHooks::AuthRefresher() {
    static HeadlessAuthRefresher headless;
    auto& registered = Registered().refresher;
    return registered ? *registered : static_cast<IAuthRefresher&>(headless);
}

IAnalyticsLog& RestAPIHooks::AnalyticsLog() {
    static HeadlessAnalyticsLog headless;
    auto& registered = Registered().analytics;
    return registered ? *registered : static_cast<IAnalyticsLog&>(headless);
}

// Assigning an empty Hooks releases all three references. An implementation that nobody else owns
// is destroyed here, and the next lookup returns the headless default.
void RestAPIHooks::Reset() { Registered() = Hooks{}; }

}  // namespace plumvale
