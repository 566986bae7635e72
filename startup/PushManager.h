// A second holder of the push consents, beside the platform SDK wrapper's.
#pragma once

#include "engine/core/Component.h"

namespace plumvale {

/// A component that the game does not call: the platform SDK wrapper's `CheckPushSetting` and
/// `SetPushSetting` do this work. Main thread only.
class PushManager : public engine::Component {
public:
    bool pushEnabled = false;
    bool adAgreement = false;
    bool adAgreementNight = false;

    /// Copies the platform's push agreement into the fields; a failure logs "QueryTokenInfo
    /// failed. {0}" with the error at error level and changes nothing.
    void Init();
    /// Registers the three flags with the platform; logs "RegisterPush succeeded." or
    /// "RegisterPush failed. error is {0}" with the error. The fields are not changed.
    void RegisterPush(bool pushEnabled, bool adAgreement, bool adAgreementNight);
};

}  // namespace plumvale
