// The XOR scrambler and its UTF-8 / UTF-16 conversions.
#include "core/EnDeCrypt.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/core/Utf8.h"

namespace plumvale {

namespace {

[[noreturn]] void BadText() { throw std::invalid_argument("EnDeCrypt: the text is not UTF-8"); }

/// out[i] = text[i] ^ key[i mod key size], walking the key alongside the text instead of
/// dividing for every unit. Gives the OR of all text units, so a caller can see what ranges
/// they came from.
template <typename Unit>
Unit XorWithKey(const Unit* text, std::size_t size, const Unit* key, std::size_t keySize, Unit* out) {
    using Word = std::uint64_t;
    constexpr std::size_t kPerWord = sizeof(Word) / sizeof(Unit);
    constexpr std::size_t kLongestKey = 64;
    std::size_t i = 0;
    Word allWords = 0;
    if (keySize <= kLongestKey) {
        // The key laid out over `keySize` words holds a whole number of keys and of words, so
        // the text goes a word at a time.
        std::array<Unit, kLongestKey * kPerWord> block{};
        const std::size_t length = keySize * kPerWord;
        for (std::size_t k = 0, at = 0; k < length; ++k) {
            block[k] = key[at];
            if (++at == keySize) at = 0;
        }
        for (; i + length <= size; i += length) {
            for (std::size_t w = 0; w < length; w += kPerWord) {
                Word unitsIn = 0;
                Word keyUnits = 0;
                std::memcpy(&unitsIn, text + i + w, sizeof(Word));
                std::memcpy(&keyUnits, block.data() + w, sizeof(Word));
                allWords |= unitsIn;
                const Word unitsOut = unitsIn ^ keyUnits;
                std::memcpy(out + i + w, &unitsOut, sizeof(Word));
            }
        }
    }
    Unit all = 0;
    for (std::size_t lane = 0; lane < kPerWord; ++lane) {
        all = static_cast<Unit>(all | static_cast<Unit>(allWords >> (lane * 8 * sizeof(Unit))));
    }
    for (; i < size; i += keySize) {
        const std::size_t run = std::min(keySize, size - i);
        for (std::size_t k = 0; k < run; ++k) {
            all = static_cast<Unit>(all | text[i + k]);
            out[i + k] = static_cast<Unit>(text[i + k] ^ key[k]);
        }
    }
    return all;
}

}  // namespace

std::u16string EnDeCrypt::XORConverter(std::u16string_view text, std::u16string_view key) {
    if (text.empty()) return {};
    if (key.empty()) throw std::invalid_argument("EnDeCrypt: the key is empty");
    std::u16string result(text.size(), u'\0');
    XorWithKey(text.data(), text.size(), key.data(), key.size(), result.data());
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
    if (!key.empty() && ascii(key)) {
        // With ASCII text every unit is one byte both ways, and XOR keeps it below 0x80.
        std::string result(text.size(), '\0');
        const char all = XorWithKey(text.data(), text.size(), key.data(), key.size(), result.data());
        if ((static_cast<unsigned char>(all) & 0x80) == 0) return result;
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
