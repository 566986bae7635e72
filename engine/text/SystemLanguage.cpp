// Names and parsing of the device languages.
#include "engine/text/SystemLanguage.h"

#include <array>
#include <charconv>
#include <string>

namespace engine {
namespace {

// Indexed by the member's number.
constexpr std::array<std::string_view, 44> kNames = {
    "Afrikaans", "Arabic",     "Basque",     "Belarusian",    "Bulgarian",  "Catalan",
    "Chinese",   "Czech",      "Danish",     "Dutch",         "English",    "Estonian",
    "Faroese",   "Finnish",    "French",     "German",        "Greek",      "Hebrew",
    "Hungarian", "Icelandic",  "Indonesian", "Italian",       "Japanese",   "Korean",
    "Latvian",   "Lithuanian", "Norwegian",  "Polish",        "Portuguese", "Romanian",
    "Russian",   "SerboCroatian", "Slovak",  "Slovenian",     "Spanish",    "Swedish",
    "Thai",      "Turkish",    "Ukrainian",  "Vietnamese",    "ChineseSimplified",
    "ChineseTraditional", "Unknown", "Hindi",
};

// The bound is the table's size, so a member added to the enum without a name here would count as
// no member. 0 and 43 pass; -1 and 44 do not.
bool IsMember(int number) { return number >= 0 && number < static_cast<int>(kNames.size()); }

}  // namespace

std::string SystemLanguageName(SystemLanguage language) {
    int number = static_cast<int>(language);
    if (IsMember(number)) return std::string(kNames[static_cast<std::size_t>(number)]);
    // A value cast from 99 prints as "99", which ParseSystemLanguage does not read back, since it
    // takes members' numbers only.
    return std::to_string(number);
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The position of the match becomes the member's number, so the table must follow the
        // enum's order.
        if (kNames[i] == text) return static_cast<SystemLanguage>(i);
    }
    int number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // from_chars stops at the first character it cannot use, so ptr must have reached the end:
    // "10" gives English, while "10x", " 10" and "+10" give nothing.
    if (text.empty() || ec != std::errc() || ptr != end || !IsMember(number)) return std::nullopt;
    return static_cast<SystemLanguage>(number);
}

std::ostream& operator<<(std::ostream& os, SystemLanguage language) {
    return os << SystemLanguageName(language);
}

}  // namespace engine
