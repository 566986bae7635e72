// "{0}"-style placeholder filling for localized patterns such as "SystemAlert/{0}".
#pragma once

#include "engine/text/NumberFormat.h"

#include <concepts>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

/// One argument of `Format`: a text, a number (formatted by `NumberFormat` with the
/// placeholder's format) or a truth value ("True"/"False").
class FormatArg {
public:
    template <typename T>
    FormatArg(const T& value) : value_(Convert(value)) {}  // NOLINT: implicit by design

    /// The argument's text under a placeholder format ("N0", "##0.#", ...); texts and
    /// truth values ignore the format.
    std::string ToText(std::string_view format) const;

private:
    using Value = std::variant<std::string, std::int64_t, std::uint64_t, double, float, bool>;

    template <typename T>
    static Value Convert(const T& value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<V, bool>) {
            return value;
        } else if constexpr (std::is_same_v<V, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_same_v<V, float>) {
            return value;
        } else if constexpr (std::is_floating_point_v<V>) {
            return static_cast<double>(value);
        } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
            return static_cast<std::int64_t>(value);
        } else if constexpr (std::is_integral_v<V>) {
            return static_cast<std::uint64_t>(value);
        } else if constexpr (requires(std::ostream & os) { os << value; }) {
            std::ostringstream out;
            out << value;
            return out.str();
        } else if constexpr (std::is_enum_v<V>) {
            return static_cast<std::int64_t>(value);
        } else {
            static_assert(std::is_enum_v<V>, "Format needs a text, a number, a bool or a streamable value");
        }
    }

    Value value_;
};

/// Fills the placeholders of `pattern` as composite formatting does:
/// "{index}", "{index:format}", "{index,width}" and "{index,width:format}" (negative width
/// pads on the right), with "{{" and "}}" for literal braces. A placeholder whose index
/// has no argument, or a malformed one, is kept as written and logged as an error, so a
/// faulty translation never aborts its screen. Widths are at most 1,000 either way: a larger
/// one is logged as an error and its argument written without padding.
std::string FormatArgs(std::string_view pattern, const FormatArg* args, std::size_t count);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(pattern, nullptr, 0);
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(pattern, list, sizeof...(Args));
    }
}

}  // namespace engine
