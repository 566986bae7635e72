// engine::SystemLanguage: the device languages the engine reports, with their stored names.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

namespace engine {

/// Stored by name in local settings (SystemLanguageName); the numbers are this engine's own.
enum class SystemLanguage {
    Arabic = 0,
    Chinese = 1,
    ChineseSimplified = 2,
    ChineseTraditional = 3,
    Dutch = 4,
    English = 5,
    French = 6,
    German = 7,
    Indonesian = 8,
    Italian = 9,
    Japanese = 10,
    Korean = 11,
    Portuguese = 12,
    Russian = 13,
    Spanish = 14,
    Thai = 15,
    Turkish = 16,
    Vietnamese = 17,
    Unknown = 18,
};

/// The member's exact name, e.g. "Korean".
std::string_view SystemLanguageName(SystemLanguage language);
/// A member's exact, case-sensitive name, or its number in decimal; nothing otherwise.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view text);

/// Writes SystemLanguageName(language).
inline std::ostream& operator<<(std::ostream& os, SystemLanguage language) {
    return os << SystemLanguageName(language);
}

}  // namespace engine
