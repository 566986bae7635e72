// Fuzz target: the development server's player fixture file.
//
// Input: the file's JSON text. An accepted record encodes and reads back as the same reply; a
// refused one says why.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/dev_server/PlayerFixture.h"
#include "fuzz/support/FuzzSupport.h"
#include "protocol/MessageIo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plumvale;
    std::string error;
    auto player = devserver::ReadPlayerFixture(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!player) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const std::string bytes = player->SerializeAsString();
    auto again = ParseMessage<pt::PtUserResp>(bytes);
    if (!again || again->SerializeAsString() != bytes) __builtin_trap();
    return 0;
}
