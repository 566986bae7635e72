// The symmetric XOR scrambler of the static data file and of the maze line-up record.
#pragma once

#include <string>
#include <string_view>

namespace plumvale {

/// Scrambles a text with a key, unit by unit over 16-bit code units: unit i of the result is
/// unit i of the text XOR unit (i mod key length) of the key. Applying it twice with the same
/// key gives the text back. Any unit value may appear in a result, 0 and lone surrogates
/// included.
class EnDeCrypt {
public:
    /// The scrambler over UTF-16 code units. An empty text gives an empty result and the key is
    /// not looked at; a non-empty text with an empty key throws std::invalid_argument.
    static std::u16string XORConverter(std::u16string_view text, std::u16string_view key);

    /// The same over UTF-8 texts: text and key are read as UTF-8 into UTF-16 code units,
    /// scrambled, and the result written back as UTF-8. A scrambled unit that is a lone
    /// surrogate is written in the generalised form of UTF-8 (three bytes per surrogate, as
    /// WTF-8 does) and read back the same way, so scrambling twice always gives the input back;
    /// ASCII text with an ASCII key always gives ASCII. Throws std::invalid_argument for bytes
    /// that are not (generalised) UTF-8, a surrogate pair written as two three-byte halves
    /// included (`engine::Utf8`), and as the UTF-16 form does.
    static std::string XORConverter(std::string_view text, std::string_view key);

    /// The code units of a (generalised) UTF-8 text; throws std::invalid_argument when the
    /// bytes are not such a text (`engine::Utf8::Surrogates::Lone`).
    static std::u16string ToUtf16(std::string_view utf8);
    /// The UTF-8 text of code units; surrogate pairs become one four-byte sequence and lone
    /// surrogates three-byte sequences.
    static std::string ToUtf8(std::u16string_view units);
};

}  // namespace plumvale
