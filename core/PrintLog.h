// The game's log wrapper: every message goes to the engine debug log at one of three levels.
#pragma once

#include <charconv>
#include <concepts>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace plumvale {

namespace detail {

template <typename T>
concept Streamable = requires(std::ostream& os, const T& value) {
    os << value;
};

/// Turns a log argument into its text: texts as they are, bool as "True"/"False",
/// numbers in their shortest exact form, enumerations by their own `operator<<` when they
/// have one and otherwise by number, anything else through `operator<<`.
template <typename T>
std::string ToLogText(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<V, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_arithmetic_v<V>) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
        return std::string();
    } else if constexpr (std::is_enum_v<V> && !Streamable<V>) {
        return ToLogText(static_cast<std::underlying_type_t<V>>(value));
    } else {
        static_assert(Streamable<V>, "PrintLog needs a text, a number, an enumeration or a streamable value");
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

}  // namespace detail

/// Log wrapper for traces and programming errors. Every call writes, in every build; no
/// setting switches it off. Main thread or not, each call is one engine log line (an
/// information line that no output would take is not made).
class PrintLog {
public:
    /// Writes `message` at information level.
    template <typename T>
    static void Log(const T& message) {
        if (InfoWanted()) WriteInfo(detail::ToLogText(message));
    }

    /// Writes a text at information level without copying it first.
    static void LogText(std::string_view text) {
        if (InfoWanted()) WriteInfo(text);
    }

    /// Whether an information line would reach any output now; a caller that builds a
    /// costly text may skip it when not.
    static bool InfoWanted();

    /// Writes `message` at warning level.
    template <typename T>
    static void LogWarning(const T& message) {
        WriteWarning(detail::ToLogText(message));
    }

    /// Writes `message` at error level.
    template <typename T>
    static void LogError(const T& message) {
        WriteError(detail::ToLogText(message));
    }

private:
    static void WriteInfo(std::string_view text);
    static void WriteWarning(std::string_view text);
    static void WriteError(std::string_view text);
};

}  // namespace plumvale
