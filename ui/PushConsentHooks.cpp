// The registration of the push consents, with a headless default.
#include "ui/PushConsentHooks.h"

#include <string>
#include <utility>

#include "core/PrintLog.h"
#include "engine/core/ResetHooks.h"

namespace plumvale {
namespace {

// Holds one process-wide slot for the push consents and a fallback that answers from memory. Set
// fills the slot, Get prefers it over the fallback, and Reset clears both; they reach the shared
// state through Registered, which builds it on first use.
class HeadlessPushConsent final : public IPushConsent {
public:
    void CheckPushSetting() override {}
    PushConsents Consents() const override { return consents_; }
    void SetPushSetting(bool push, bool adpush, bool adnightpush) override {
        consents_ = {push, adpush, adnightpush};
        PrintLog::Log(std::string("Push consents kept (no platform): ") + (push ? "True" : "False") + ", " +
                      (adpush ? "True" : "False") + ", " + (adnightpush ? "True" : "False"));
    }

private:
    PushConsents consents_;
};

struct Hooks {
    std::shared_ptr<IPushConsent> registered;
    HeadlessPushConsent headless;
};

Hooks& Registered() {
    // The lambda runs once, on the first call, so the reset hook is registered a single time.
    static Hooks& hooks = []() -> Hooks& {
        static Hooks created;
        engine::ResetHooks::Register("game_ui.PushConsentHooks", &PushConsentHooks::Reset);
        return created;
    }();
    return hooks;
}

}  // namespace

void PushConsentHooks::Set(std::shared_ptr<IPushConsent> consent) { Registered().registered = std::move(consent); }

// The reference owns nothing: a later Set or Reset can destroy the registered implementation
// behind it.
IPushConsent& PushConsentHooks::Get() {
    Hooks& hooks = Registered();
    return hooks.registered ? *hooks.registered : static_cast<IPushConsent&>(hooks.headless);
}

void PushConsentHooks::Reset() {
    Hooks& hooks = Registered();
    hooks.registered.reset();
    hooks.headless = HeadlessPushConsent();
}

}  // namespace plumvale
