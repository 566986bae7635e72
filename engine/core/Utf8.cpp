// UTF-8 decoding by the standard's table of well-formed byte sequences.
#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Converts between UTF-8 bytes, code points and UTF-16 units. Decode reads one sequence and
// reports how far to move on, even on failure; IsValid, Repaired and ToUtf16 loop over it and
// differ in what they do with a failed step. FromUtf16 goes the other way, joining surrogate pairs
// before Append writes the bytes. No state is kept between calls.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

Utf8::Step Utf8::Decode(std::string_view text, std::size_t pos, Surrogates surrogates) {
    // Plain char may be signed, so without the cast bytes from 0x80 up could compare as negative
    // and miss the ranges below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return Step{true, lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    // The allowed range of the second byte; later bytes are 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of codes below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        // 0xED followed by 0xA0 or more encodes 0xD800 to 0xDFFF, so capping the second byte at
        // 0x9F shuts out the surrogates.
        if (lead == 0xED && surrogates == Surrogates::Refused) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return Step{false, 0, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const std::size_t at = pos + i;
        const unsigned char min = i == 1 ? low : 0x80;
        const unsigned char max = i == 1 ? high : 0xBF;
        // The offending byte is not counted, so the next step starts on it: E2 82 41 fails with
        // length 2, and 41 then decodes as a letter.
        if (at >= text.size() || byte(at) < min || byte(at) > max) return Step{false, 0, i};
        // Each later byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(at) & 0x3F);
    }
    return Step{true, code, length};
}

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Step step = Decode(text, pos);
        if (!step.ok) return false;
        pos += step.length;
    }
    return true;
}

std::string Utf8::Repaired(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Step step = Decode(text, pos);
        if (step.ok) {
            out.append(text, pos, step.length);
        } else {
            // The output can outgrow the reserved size, since one bad byte becomes three. A
            // surrogate written as ED A0 80 fails three times and yields three replacements.
            out += kReplacement;
        }
        pos += step.length;
    }
    return out;
}

std::optional<std::u16string> Utf8::ToUtf16(std::string_view text, Surrogates surrogates) {
    std::u16string out;
    out.reserve(text.size());
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Step step = Decode(text, pos, surrogates);
        if (!step.ok) return std::nullopt;
        // A pair has one form, the four-byte one; two three-byte halves would not read back.
        if (IsHighSurrogate(previous) && IsLowSurrogate(step.code)) return std::nullopt;
        // Holds the whole code point, so a four-byte character does not count as a high surrogate
        // and a lone low one may follow it.
        previous = step.code;
        if (step.code < 0x10000) {
            out.push_back(static_cast<char16_t>(step.code));
        } else {
            // The 20-bit offset is split into two tens: U+1F600 gives 0xF600, hence the units D83D
            // and DE00.
            const char32_t offset = step.code - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
        pos += step.length;
    }
    return out;
}

std::string Utf8::FromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // A high surrogate at the end of the input, or without a low one after it, falls through
        // and is written alone as three bytes.
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            Append(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                            (static_cast<char32_t>(units[i + 1]) - 0xDC00));
            // The low half is already consumed; without this step it would be written again as a
            // lone surrogate.
            ++i;
        } else {
            Append(out, unit);
        }
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t code) {
    // Testing the limits in ascending order picks the shortest form, which Decode requires.
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace engine
