// The options menu's push consents, served by the platform SDK wrapper.
#pragma once

#include "engine/core/Ref.h"
#include "ui/IPushConsent.h"

namespace plumvale {

class ToastRaderidiManager;

/// Forwards to the wrapper's `CheckPushSetting`, its three flags and `SetPushSetting`. Once the
/// wrapper is gone it asks nothing, sends nothing and reports all consents off.
class ToastPushConsent final : public IPushConsent {
public:
    explicit ToastPushConsent(ToastRaderidiManager& wrapper);

    void CheckPushSetting() override;
    PushConsents Consents() const override;
    void SetPushSetting(bool push, bool adpush, bool adnightpush) override;

private:
    engine::Ref<ToastRaderidiManager> wrapper_;
};

}  // namespace plumvale
