// Placeholder filling for localized patterns.
#include "engine/text/TextFormat.h"

#include "engine/core/Log.h"

#include <charconv>

namespace engine {

// Turns a pattern and a list of arguments into one text. FormatArgs walks the pattern once from
// left to right, copying plain characters and handing the inside of each placeholder to ParseItem,
// which splits it into index, width and format. ToText then gives the text of the chosen argument,
// and FormatArgs pads it. Problems are logged through Fault while the affected part of the pattern
// is kept, so the caller gets a text back in those cases too.
std::string FormatArg::ToText(std::string_view format) const {
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else {
                return NumberFormat::Format(v, format);
            }
        },
        value_);
}

namespace {

// No translation pads wider than a line or two; a larger width is a faulty pattern.
constexpr int kMaxWidth = 1000;

// Parses the inside of one placeholder: index[,width][:format].
bool ParseItem(std::string_view item, std::size_t& index, int& width, std::string_view& format) {
    // The colon is looked for before the comma, so a comma inside the format stays there:
    // "0,8:#,##0" gives index 0, width 8 and format "#,##0".
    std::size_t colon = item.find(':');
    format = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    std::string_view head = item.substr(0, colon);
    std::size_t comma = head.find(',');
    std::string_view indexText = head.substr(0, comma);
    while (!indexText.empty() && indexText.back() == ' ') indexText.remove_suffix(1);
    // An unsigned target makes from_chars refuse a minus sign, so "-1" is malformed instead of
    // wrapping to a huge index. Spaces are dropped after the index but not before it.
    auto [ptr, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    if (indexText.empty() || ec != std::errc() || ptr != indexText.data() + indexText.size()) return false;
    width = 0;
    if (comma != std::string_view::npos) {
        std::string_view widthText = head.substr(comma + 1);
        while (!widthText.empty() && widthText.front() == ' ') widthText.remove_prefix(1);
        while (!widthText.empty() && widthText.back() == ' ') widthText.remove_suffix(1);
        // A width that does not fit an int makes the placeholder malformed; one that fits but is
        // too wide is left to FormatArgs.
        auto [wptr, wec] = std::from_chars(widthText.data(), widthText.data() + widthText.size(), width);
        if (widthText.empty() || wec != std::errc() || wptr != widthText.data() + widthText.size()) return false;
    }
    return true;
}

void Fault(std::string_view pattern, std::string_view why) {
    Log::Error("[Format] " + std::string(why) + " in \"" + std::string(pattern) + "\"");
}

}  // namespace

std::string FormatArgs(std::string_view pattern, const FormatArg* args, std::size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '}') {
            // Of a pair, the first brace is skipped here and the second by the shared step below,
            // so "}}" writes one brace. A lone one is logged and still written.
            if (i + 1 < pattern.size() && pattern[i + 1] == '}')
                ++i;
            else
                Fault(pattern, "lone '}'");
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        std::size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) {
            Fault(pattern, "unclosed placeholder");
            // With no closing brace ahead, nothing after this point can be a placeholder, so the
            // rest is copied as it stands and the walk ends.
            out.append(pattern.substr(i));
            break;
        }
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        std::size_t index = 0;
        int width = 0;
        std::string_view format;
        if (!ParseItem(item, index, width, format)) {
            Fault(pattern, "malformed placeholder");
            out.append(pattern.substr(i, close - i + 1));
        } else if (index >= count) {
            Fault(pattern, "placeholder {" + std::to_string(index) + "} without an argument");
            out.append(pattern.substr(i, close - i + 1));
        } else {
            std::string text = args[index].ToText(format);
            // Both bounds are tested before the width is negated below, because negating the
            // smallest int would overflow.
            if (width < -kMaxWidth || width > kMaxWidth) {
                Fault(pattern, "placeholder width " + std::to_string(width) + " beyond " + std::to_string(kMaxWidth));
                width = 0;
            }
            std::size_t pad = static_cast<std::size_t>(width < 0 ? -width : width);
            // "42" with width 5 gets three spaces in front, with -5 three behind. A text that
            // already fills the width is never cut.
            if (text.size() < pad && width > 0) out.append(pad - text.size(), ' ');
            out += text;
            if (text.size() < pad && width < 0) out.append(pad - text.size(), ' ');
        }
        // The walk resumes behind the placeholder in the pattern, so braces inside an argument's
        // text are not read as placeholders.
        i = close + 1;
    }
    return out;
}

}  // namespace engine
