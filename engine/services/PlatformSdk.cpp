// The platform SDK stand-in's registration.
#include "engine/services/PlatformSdk.h"

#include "engine/core/ResetHooks.h"
#include "engine/services/LocalPlatformAccount.h"

namespace engine {

namespace {

std::shared_ptr<IPlatformAccount>& Registered() {
    static std::shared_ptr<IPlatformAccount> account;
    return account;
}

IPlatformAccount& SignedOut() {
    static LocalPlatformAccount account;
    return account;
}

}  // namespace

void PlatformSdk::SetAccount(std::shared_ptr<IPlatformAccount> account) {
    // Tests that register an account get it dropped by the engine fixture's reset.
    static const bool hooked = [] {
        ResetHooks::Register("engine_services.PlatformSdk", &PlatformSdk::ResetForTests);
        return true;
    }();
    (void)hooked;
    Registered() = std::move(account);
}

IPlatformAccount& PlatformSdk::Account() {
    auto& account = Registered();
    return account ? *account : SignedOut();
}

void PlatformSdk::ResetForTests() { Registered().reset(); }

}  // namespace engine
