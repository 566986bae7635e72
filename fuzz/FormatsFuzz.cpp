// Fuzz target: number formats and placeholder patterns.
//
// Input: a selector byte, eight bytes of a number, then the format or pattern text. Selectors
// 0 to 4 format the number as a double, a float, a signed, an unsigned and a 32-bit integer;
// 5 fills the text as a pattern with the number, a text and a truth value.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plumvale::fuzz::Input input(data, size);
    const std::uint8_t selector = input.Byte();
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | input.Byte();
    const std::string_view text = input.Rest();
    double asDouble = 0;
    std::memcpy(&asDouble, &bits, sizeof asDouble);
    float asFloat = 0;
    const auto low = static_cast<std::uint32_t>(bits);
    std::memcpy(&asFloat, &low, sizeof asFloat);

    using engine::NumberFormat;
    switch (selector % 6) {
        case 0:
            (void)NumberFormat::Format(asDouble, text);
            break;
        case 1:
            (void)NumberFormat::Format(asFloat, text);
            break;
        case 2:
            (void)NumberFormat::Format(static_cast<std::int64_t>(bits), text);
            break;
        case 3:
            (void)NumberFormat::Format(bits, text);
            break;
        case 4:
            (void)NumberFormat::Format(static_cast<std::int32_t>(low), text);
            break;
        default:
            (void)engine::Format(text, asDouble, asFloat, static_cast<std::int64_t>(bits), "text", true);
            break;
    }
    return 0;
}
