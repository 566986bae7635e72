// Fuzz target: the platform account file of the local platform stand-in.
//
// Input: the file's JSON text. An accepted account names only known login providers; a refused
// one says why.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/LocalPlatformAccount.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::LocalPlatformAccount;
    std::string error;
    auto account = LocalPlatformAccount::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!account) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (const std::string& provider : account->MappedProviders()) {
        if (!LocalPlatformAccount::IsKnownProvider(provider)) __builtin_trap();
    }
    if (!account->LastProvider().empty() && !LocalPlatformAccount::IsKnownProvider(account->LastProvider())) {
        __builtin_trap();
    }
    return 0;
}
