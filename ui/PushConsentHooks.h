// Where the platform SDK wrapper plugs the push consents into the options menu.
#pragma once

#include <memory>

#include "ui/IPushConsent.h"

namespace plumvale {

/// A process-wide registration. Without one a headless default stands in: it keeps the
/// consents it is given in memory, logs them, and asks no platform. Main thread only.
class PushConsentHooks {
public:
    /// Shared ownership: the registrant may drop its own reference. Null restores the default.
    static void Set(std::shared_ptr<IPushConsent> consent);
    /// The registered implementation, or the headless default. Never null.
    static IPushConsent& Get();
    /// Back to a fresh headless default (between tests).
    static void Reset();
};

}  // namespace plumvale
