// Fuzz target: the UTF-8 codec and the scrambler over it.
//
// Input: a selector byte (the key's length, 1 to 16 bytes, taken from the front of the rest),
// then key and text. Whatever the codec accepts converts back to the same bytes, repair always
// gives valid text, and scrambling twice gives the text back.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/EnDeCrypt.h"
#include "engine/core/Utf8.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::Utf8;
    plumvale::fuzz::Input input(data, size);
    const std::size_t keyLength = 1 + input.Byte() % 16;
    const std::string_view rest = input.Rest();
    const std::string_view key = rest.substr(0, keyLength);
    const std::string_view text = rest.substr(key.size());

    const bool valid = Utf8::IsValid(text);
    const std::string repaired = Utf8::Repaired(text);
    if (!Utf8::IsValid(repaired) || (valid && repaired != text)) __builtin_trap();
    for (auto surrogates : {Utf8::Surrogates::Refused, Utf8::Surrogates::Lone}) {
        if (auto units = Utf8::ToUtf16(text, surrogates)) {
            if (Utf8::FromUtf16(*units) != text) __builtin_trap();
        } else if (surrogates == Utf8::Surrogates::Refused && valid) {
            __builtin_trap();
        }
    }

    if (key.empty()) return 0;
    std::string once;
    try {
        once = plumvale::EnDeCrypt::XORConverter(text, key);
    } catch (const std::invalid_argument&) {
        return 0;  // text or key is not (generalised) UTF-8
    }
    if (plumvale::EnDeCrypt::XORConverter(std::string_view(once), key) != text) __builtin_trap();
    return 0;
}
