// The one UTF-8 codec of the tree: validation, display repair and conversion to and from UTF-16.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// UTF-8 as the Unicode standard defines it (shortest form only, nothing above U+10FFFF), with
/// one opt-in extension for texts that carry raw UTF-16 code units: the generalised form, in
/// which a lone surrogate is written as its three-byte sequence. Even there a surrogate pair
/// has exactly one form, the four-byte sequence of its code point; a high and a low surrogate
/// written as two three-byte sequences are refused, so every accepted text converts to units
/// and back to the same bytes.
class Utf8 {
public:
    /// Whether three-byte surrogate sequences are accepted.
    enum class Surrogates { Refused, Lone };

    /// One step of decoding at a position.
    struct Step {
        bool ok = false;
        char32_t code = 0;  ///< the code point when `ok`
        /// Bytes read: the sequence when `ok`, else the maximal ill-formed subpart (at least 1).
        std::size_t length = 0;
    };

    /// Decodes the sequence that starts at `pos` (below `text.size()`).
    static Step Decode(std::string_view text, std::size_t pos, Surrogates surrogates = Surrogates::Refused);

    /// True when `text` is well-formed UTF-8 (no surrogates).
    static bool IsValid(std::string_view text);

    /// `text` with each maximal ill-formed subpart replaced by U+FFFD; well-formed text comes
    /// back unchanged.
    static std::string Repaired(std::string_view text);

    /// The UTF-16 code units of `text`, or none when it is not UTF-8 (under `surrogates`).
    static std::optional<std::u16string> ToUtf16(std::string_view text, Surrogates surrogates);

    /// The UTF-8 text of code units: a surrogate pair becomes one four-byte sequence, a lone
    /// surrogate its three-byte sequence (readable back with `Surrogates::Lone`).
    static std::string FromUtf16(std::u16string_view units);

    /// Appends the shortest sequence of `code` (at most U+10FFFF; surrogates as three bytes).
    static void Append(std::string& out, char32_t code);
};

}  // namespace engine
