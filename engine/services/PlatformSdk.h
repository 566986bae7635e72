// The process-wide access point to the platform account the game reads.
#pragma once

#include <memory>

#include "engine/services/IPlatformAccount.h"

namespace engine {

/// Holds the account implementation the game reads: a registered one, else the current account
/// of the platform SDK (`Services::Platform().CurrentAccount()`), which starts signed out.
/// The engine's reset hooks (between tests) drop the registration. Main thread only.
class PlatformSdk {
public:
    /// Shared ownership; null goes back to the platform SDK's account.
    static void SetAccount(std::shared_ptr<IPlatformAccount> account);
    /// The registered account, or the platform SDK's. Never null.
    static IPlatformAccount& Account();
    /// Drops the registration (between tests).
    static void ResetForTests();
};

}  // namespace engine
