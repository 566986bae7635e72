// The process-wide access point to the platform SDK stand-in.
#pragma once

#include <memory>

#include "engine/services/IPlatformAccount.h"

namespace engine {

/// Holds the account implementation the game reads. Without a registration a signed-out
/// local account answers (empty id and token, no providers). The engine's reset hooks
/// (between tests) restore that default. Main thread only.
class PlatformSdk {
public:
    /// Shared ownership; null restores the signed-out default.
    static void SetAccount(std::shared_ptr<IPlatformAccount> account);
    /// The registered account, or the signed-out default. Never null.
    static IPlatformAccount& Account();
    /// Back to the signed-out default (between tests).
    static void ResetForTests();
};

}  // namespace engine
