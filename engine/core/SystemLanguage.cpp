// Names of the system languages and their parsing.
#include "engine/core/SystemLanguage.h"

#include <array>
#include <charconv>

namespace engine {
namespace {

// Maps languages to names and back through one table. A name's position is its enumerator's
// number, so the order here must match the enum and a new language needs its entry at the same
// index.
constexpr std::array<std::string_view, 19> kNames = {
    "Arabic",  "Chinese",    "ChineseSimplified", "ChineseTraditional", "Dutch",   "English",    "French",
    "German",  "Indonesian", "Italian",           "Japanese",           "Korean",  "Portuguese", "Russian",
    "Spanish", "Thai",       "Turkish",           "Vietnamese",         "Unknown",
};

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    // A negative number converts to a huge index, so it fails the bound check and yields
    // "Unknown".
    auto index = static_cast<std::size_t>(language);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == text) return static_cast<SystemLanguage>(i);
    }
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Requiring the whole text to be consumed refuses "5x"; "5" gives English, "18" gives Unknown,
    // and "-1" and "19" give nothing.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty() && number >= 0 &&
        static_cast<std::size_t>(number) < kNames.size()) {
        return static_cast<SystemLanguage>(number);
    }
    return std::nullopt;
}

}  // namespace engine
