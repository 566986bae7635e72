// The XOR scrambler and its UTF-8 / UTF-16 conversions.
#include "core/EnDeCrypt.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Utf8.h"

namespace plumvale {

namespace {

// Scrambles texts by XOR over 16-bit units. The UTF-8 form works on the bytes directly when text
// and key are ASCII; otherwise it converts both with ToUtf16, runs the UTF-16 form and writes the
// result back with ToUtf8.
[[noreturn]] void BadText() { throw std::invalid_argument("EnDeCrypt: the text is not UTF-8"); }

}  // namespace

std::u16string EnDeCrypt::XORConverter(std::u16string_view text, std::u16string_view key) {
    if (text.empty()) return {};
    if (key.empty()) throw std::invalid_argument("EnDeCrypt: the key is empty");
    std::u16string result(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The key repeats: with 3 key units, text unit 4 meets key unit 1. 0x41 ^ 0x62 gives 0x23,
        // and 0x23 ^ 0x62 gives 0x41 again.
        result[i] = static_cast<char16_t>(text[i] ^ key[i % key.size()]);
    }
    return result;
}

std::string EnDeCrypt::XORConverter(std::string_view text, std::string_view key) {
    if (text.empty()) return {};
    auto ascii = [](std::string_view s) {
        for (char c : s) {
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        }
        return true;
    };
    // An empty key must not enter here, where i % key.size() would divide by zero; the UTF-16 form
    // below refuses it.
    if (!key.empty() && ascii(text) && ascii(key)) {
        // Every unit is one byte both ways, and XOR keeps it below 0x80.
        std::string result(text.size(), '\0');
        for (std::size_t i = 0; i < text.size(); ++i) result[i] = static_cast<char>(text[i] ^ key[i % key.size()]);
        return result;
    }
    return ToUtf8(XORConverter(std::u16string_view(ToUtf16(text)), std::u16string_view(ToUtf16(key))));
}

std::u16string EnDeCrypt::ToUtf16(std::string_view utf8) {
    auto units = engine::Utf8::ToUtf16(utf8, engine::Utf8::Surrogates::Lone);
    if (!units) BadText();
    return std::move(*units);
}

std::string EnDeCrypt::ToUtf8(std::u16string_view units) { return engine::Utf8::FromUtf16(units); }

}  // namespace plumvale
