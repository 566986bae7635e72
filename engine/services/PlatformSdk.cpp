// The platform SDK stand-in's registration.
#include "engine/services/PlatformSdk.h"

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

void PlatformSdk::SetAccount(std::shared_ptr<IPlatformAccount> account) { Registered() = std::move(account); }

IPlatformAccount& PlatformSdk::Account() {
    auto& account = Registered();
    return account ? *account : SignedOut();
}

void PlatformSdk::ResetForTests() { Registered().reset(); }

}  // namespace engine
