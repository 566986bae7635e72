// The options menu's push consents, served by the platform SDK wrapper.
#include "startup/ToastPushConsent.h"

#include "startup/ToastRaderidiManager.h"

namespace plumvale {

// Lets the options menu reach the push consents without knowing the SDK wrapper; each method
// resolves `wrapper_` anew, because this object may outlive the wrapper.
ToastPushConsent::ToastPushConsent(ToastRaderidiManager& wrapper) : wrapper_(&wrapper) {}

void ToastPushConsent::CheckPushSetting() {
    if (ToastRaderidiManager* wrapper = wrapper_.Get()) wrapper->CheckPushSetting();
}

PushConsents ToastPushConsent::Consents() const {
    const ToastRaderidiManager* wrapper = wrapper_.Get();
    if (wrapper == nullptr) return {};
    // A snapshot: after `CheckPushSetting` the flags keep their earlier values until the SDK
    // answers.
    return {wrapper->push, wrapper->adpush, wrapper->adnightpush};
}

void ToastPushConsent::SetPushSetting(bool push, bool adpush, bool adnightpush) {
    if (ToastRaderidiManager* wrapper = wrapper_.Get()) wrapper->SetPushSetting(push, adpush, adnightpush);
}

}  // namespace plumvale
