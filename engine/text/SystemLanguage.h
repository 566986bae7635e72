// The languages a device reports, with their stored names and numbers.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

/// Device languages. The numbers are part of stored settings and must not change.
enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43,
};

/// The member's name ("Korean"); a value that names no member gives its decimal number.
std::string SystemLanguageName(SystemLanguage language);

/// Reads a member from its exact, case-sensitive name or from its number in decimal.
/// Anything else, including a number that names no member, gives std::nullopt.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view text);

/// Writes `SystemLanguageName(language)`.
std::ostream& operator<<(std::ostream& os, SystemLanguage language);

}  // namespace engine
