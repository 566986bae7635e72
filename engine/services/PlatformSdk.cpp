// The platform account's registration.
#include "engine/services/PlatformSdk.h"

#include "engine/core/ResetHooks.h"
#include "engine/services/IPlatformSdk.h"
#include "engine/services/Services.h"

namespace engine {

namespace {

std::shared_ptr<IPlatformAccount>& Registered() {
    static std::shared_ptr<IPlatformAccount> account;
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
    return account ? *account : Services::Platform().CurrentAccount();
}

void PlatformSdk::ResetForTests() { Registered().reset(); }

}  // namespace engine
