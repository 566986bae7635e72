// Member names of the game's enumerations: parsing texts stored in data, and printing.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace plumvale {

/// Specialise for an enumeration E with
///     static constexpr std::array<std::pair<E, std::string_view>, N> kMembers = {...};
/// listing every member with its exact name.
template <typename E>
struct EnumMembers;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumMembers<E>::kMembers;
};

namespace enum_text_detail {

/// Equal texts, compared inline from the last character: the names of one enumeration often
/// share a prefix ("ATK_", "Range_") and rarely an ending, so most mismatches stop at once.
constexpr bool SameName(std::string_view name, std::string_view text) {
    if (name.size() != text.size()) return false;
    for (std::size_t i = name.size(); i > 0; --i) {
        if (name[i - 1] != text[i - 1]) return false;
    }
    return true;
}

}  // namespace enum_text_detail

/// The member named exactly `text` (case-sensitive); none for any other text, empty included.
template <NamedEnum E>
constexpr std::optional<E> TryParseMember(std::string_view text) {
    for (const auto& [value, name] : EnumMembers<E>::kMembers) {
        if (enum_text_detail::SameName(name, text)) return value;
    }
    return std::nullopt;
}

/// The member named `text`, or `fallback` when the text names none.
template <NamedEnum E>
constexpr E ParseMember(std::string_view text, E fallback) {
    return TryParseMember<E>(text).value_or(fallback);
}

/// The member's name; a number that names no member prints as its decimal digits.
template <NamedEnum E>
std::string MemberName(E value) {
    for (const auto& [member, name] : EnumMembers<E>::kMembers) {
        if (member == value) return std::string(name);
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

namespace enum_text {

/// Prints a named enumeration by its member name (so logs show names). Brought into each
/// enumeration's namespace with a using-declaration so that it is found by argument lookup.
template <NamedEnum E>
std::ostream& operator<<(std::ostream& out, E value) {
    return out << MemberName(value);
}

}  // namespace enum_text
}  // namespace plumvale
