// Culture-independent number texts in the .NET-style formats that screens and terms use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// Formats numbers as the invariant culture does: "." decimal point, "," group separator,
/// "-" sign. Rounding is half away from zero on the number's exact binary value
/// (-1234.5 in "N0" is "-1,235", 2.675 in "F2" is "2.67" since 2.675 is stored slightly
/// below). A negative number that rounds to zero is written without a sign.
///
/// Standard formats (letter plus optional digit count 0 to 99):
///   "N"/"n"  grouped, default 2 decimals        1234.5 "N0" -> "1,235"
///   "F"/"f"  fixed, default 2 decimals          2.25 "F1"  -> "2.3"
///   "P"/"p"  percent x100 then " %", 2 decimals 0.125 "P1" -> "12.5 %"
///   "D"/"d"  integers only, zero-padded         7 "D3"     -> "007"
///   "G"/"g" or ""  shortest text that reads back exactly (scientific from 1E+15 on for
///            doubles, 1E+07 for floats, and from 1E-05 down; integers never)
/// Custom formats: "0" digit or zero, "#" digit if any, "." point, "," grouping between
/// digit placeholders (or, right before the point or at the end, a division by 1000),
/// "%" multiply by 100, '\' escapes, quoted text is literal, any other character is copied.
/// Custom formats first cut doubles to 15 and floats to 7 significant digits. Section
/// separators (';') and exponents are not supported and are copied as they stand.
/// A letter followed by something other than digits is read as a custom format.
class NumberFormat {
public:
    /// Any arithmetic value except bool; floats keep their own precision rules.
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) static std::string
        Format(T value, std::string_view format = {}) {
        if constexpr (std::is_same_v<T, float>) {
            return FormatFloat(value, format);
        } else if constexpr (std::is_floating_point_v<T>) {
            return FormatDouble(static_cast<double>(value), format);
        } else if constexpr (std::is_signed_v<T>) {
            return FormatSigned(static_cast<std::int64_t>(value), format);
        } else {
            return FormatUnsigned(static_cast<std::uint64_t>(value), format);
        }
    }

    /// Shorthands: grouped ("N<decimals>") and fixed ("F<decimals>").
    static std::string N(double value, int decimals = 0);
    static std::string F(double value, int decimals);

private:
    static std::string FormatDouble(double value, std::string_view format);
    static std::string FormatFloat(float value, std::string_view format);
    static std::string FormatSigned(std::int64_t value, std::string_view format);
    static std::string FormatUnsigned(std::uint64_t value, std::string_view format);
};

}  // namespace engine
