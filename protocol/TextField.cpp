// Text-field assignment and UTF-8 validation and repair.
#include "protocol/TextField.h"

#include <cstddef>
#include <stdexcept>

namespace plumvale {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at `pos`, or 0 when ill-formed; `badEnd` is then
// the end of the maximal ill-formed subpart.
std::size_t SequenceLength(std::string_view text, std::size_t pos, std::size_t* badEnd) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        *badEnd = pos + 1;
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const std::size_t at = pos + i;
        const unsigned char min = i == 1 ? low : 0x80;
        const unsigned char max = i == 1 ? high : 0xBF;
        if (at >= text.size() || byte(at) < min || byte(at) > max) {
            *badEnd = at;
            return 0;
        }
    }
    return length;
}

}  // namespace

void SetText(std::string* field, const char* value) {
    if (value == nullptr) {
        throw std::invalid_argument("value: a text field cannot be set to no text");
    }
    field->assign(value);
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    std::size_t badEnd = 0;
    while (pos < text.size()) {
        const std::size_t length = SequenceLength(text, pos, &badEnd);
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

std::string DisplayText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    std::size_t badEnd = 0;
    while (pos < text.size()) {
        const std::size_t length = SequenceLength(text, pos, &badEnd);
        if (length == 0) {
            out += kReplacement;
            pos = badEnd;
        } else {
            out.append(text, pos, length);
            pos += length;
        }
    }
    return out;
}

}  // namespace plumvale
