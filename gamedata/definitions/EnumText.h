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

/// Whether a name equals a text of the same length: the last character rejects most other
/// names of an enumeration (they often share a prefix, "ATK_", "Range_"), a full comparison
/// confirms.
constexpr bool SameName(std::string_view name, std::string_view text) {
    return name.empty() || (name.back() == text.back() && name == text);
}

/// The members of E grouped by the length of their names, built at compile time, so that a
/// parse compares only the names as long as the text.
template <NamedEnum E>
struct MembersByLength {
    static constexpr const auto& kMembers = EnumMembers<E>::kMembers;
    static constexpr std::size_t kLongest = [] {
        std::size_t longest = 0;
        for (const auto& member : kMembers) longest = member.second.size() > longest ? member.second.size() : longest;
        return longest;
    }();
    /// The names n characters long are `order[first[n]]` to `order[first[n + 1] - 1]`.
    static constexpr std::array<std::size_t, kLongest + 2> first = [] {
        std::array<std::size_t, kLongest + 2> starts{};
        for (const auto& member : kMembers) ++starts[member.second.size() + 1];
        for (std::size_t n = 1; n < starts.size(); ++n) starts[n] += starts[n - 1];
        return starts;
    }();
    /// Member positions by name length; members of one length keep their listed order.
    static constexpr std::array<std::size_t, kMembers.size()> order = [] {
        std::array<std::size_t, kMembers.size()> positions{};
        std::array<std::size_t, kLongest + 2> next = first;
        for (std::size_t i = 0; i < kMembers.size(); ++i) positions[next[kMembers[i].second.size()]++] = i;
        return positions;
    }();
};

}  // namespace enum_text_detail

/// The member named exactly `text` (case-sensitive); none for any other text, empty included.
/// The first listed member of that name when several share it.
template <NamedEnum E>
constexpr std::optional<E> TryParseMember(std::string_view text) {
    using Index = enum_text_detail::MembersByLength<E>;
    if (text.size() > Index::kLongest) return std::nullopt;
    for (std::size_t k = Index::first[text.size()]; k < Index::first[text.size() + 1]; ++k) {
        const auto& [value, name] = Index::kMembers[Index::order[k]];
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
