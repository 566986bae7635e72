// Fuzz target: the published info record of a streamed video.
//
// Input: the record's JSON text as the info request's body. An accepted record has a size of at
// least 0, and reading the same text again gives the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/support/FuzzSupport.h"
#include "startup/VideoUpdater.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using plumvale::VideoUpdater;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    auto info = VideoUpdater::ReadInfoData(body);
    if (!info) return 0;
    if (info->content_size < 0) __builtin_trap();
    auto again = VideoUpdater::ReadInfoData(body);
    if (!again || again->content_link != info->content_link || again->content_hash != info->content_hash ||
        again->content_size != info->content_size) {
        __builtin_trap();
    }
    return 0;
}
