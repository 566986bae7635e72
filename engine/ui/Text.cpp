// Text: the headless font's measure of a text.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

/// The length of the tag that starts at `pos` ("<b>", "</color>", "<size=40>"), or 0 when the
/// '<' there starts no tag and is drawn.
std::size_t TagLength(std::string_view text, std::size_t pos) {
    if (text[pos] != '<' || pos + 2 >= text.size()) return 0;
    const char first = text[pos + 1];
    if (first != '/' && std::isalpha(static_cast<unsigned char>(first)) == 0) return 0;
    for (std::size_t end = pos + 1; end < text.size(); ++end) {
        if (text[end] == '<') return 0;
        if (text[end] == '>') return end - pos + 1;
    }
    return 0;
}

}  // namespace

Vector2 Text::PreferredSize() const {
    const float advance = static_cast<float>(fontSize) * 0.5f;
    const std::string_view all = text;
    int lines = 1;
    int longest = 0;
    int current = 0;
    for (std::size_t pos = 0; pos < all.size();) {
        if (all[pos] == '\n') {
            longest = std::max(longest, current);
            current = 0;
            ++lines;
            ++pos;
            continue;
        }
        if (std::size_t tag = richText ? TagLength(all, pos) : 0; tag > 0) {
            pos += tag;
            continue;
        }
        pos += Utf8::Decode(all, pos).length;
        ++current;
    }
    longest = std::max(longest, current);
    return {static_cast<float>(longest) * advance, static_cast<float>(lines) * static_cast<float>(fontSize)};
}

}  // namespace engine
