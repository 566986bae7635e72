// Fuzz target: the launching service's picture configuration reply (image banner and notice).
//
// Input: the reply body. The reader never throws; every entry it gives has only text records,
// and the record a device picks is one of the entry's own.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/support/FuzzSupport.h"
#include "startup/LaunchingConfiguration.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using plumvale::LaunchingConfiguration;
    auto entries = LaunchingConfiguration::ReadEntries(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!entries) return 0;
    for (const plumvale::ImageNoticeEntry& entry : *entries) {
        const plumvale::ImageNoticeData* picked = LaunchingConfiguration::PickRecord(entry, "English");
        if (picked == nullptr) {
            if (entry.count("English") != 0 || entry.count("default") != 0) __builtin_trap();
            continue;
        }
        bool own = false;
        for (const auto& [language, record] : entry) own = own || &record == picked;
        if (!own) __builtin_trap();
    }
    return 0;
}
