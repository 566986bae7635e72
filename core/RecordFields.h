// Field tables of stored records: a record type lists its stored fields once, and that one list
// drives every reader and writer of the record.
//
// A record type declares its table as a function found by argument-dependent lookup,
//     constexpr auto RecordFields(const T*) { return std::tuple(record::Member("id", &T::id), ...); }
// (a hidden friend when the fields are private). The order of the table is the order in which
// the fields are read and checked.
#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace plumvale::record {

/// One stored field: its name in the stored form and the member that holds it.
template <typename Owner, typename T>
struct Field {
    using OwnerType = Owner;
    using ValueType = T;

    std::string_view name;
    T Owner::*member;
    /// A stored record without the field reads as the member's initial value.
    bool mayBeMissing = false;
    /// A stored null reads as the member's initial value. (Texts and lists always read null as
    /// empty, and optional sub-records as absent.)
    bool nullIsInitial = false;

    constexpr Field MayBeMissing() const {
        Field copy = *this;
        copy.mayBeMissing = true;
        return copy;
    }
    constexpr Field NullIsInitial() const {
        Field copy = *this;
        copy.nullIsInitial = true;
        return copy;
    }
};

/// A field that must be present in the stored record.
template <typename Owner, typename T>
constexpr Field<Owner, T> Member(std::string_view name, T Owner::*member) {
    return Field<Owner, T>{name, member};
}

/// True for a type with a field table.
template <typename T>
concept Record = requires {
    RecordFields(static_cast<const T*>(nullptr));
};

/// The field table of `T`, made once at compile time.
template <Record T>
inline constexpr auto kFieldsOf = RecordFields(static_cast<const T*>(nullptr));

/// Calls `visit(field)` for each field of `T`, in table order.
template <Record T, typename Visit>
constexpr void ForEachField(Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, kFieldsOf<T>);
}

/// Calls `visit(field, index)` for the field stored under `name`; false when `T` has no such
/// field.
template <Record T, typename Visit>
constexpr bool VisitFieldNamed(std::string_view name, Visit&& visit) {
    bool found = false;
    std::size_t index = 0;
    ForEachField<T>([&](const auto& field) {
        if (!found && name == field.name) {
            found = true;
            visit(field, index);
        }
        ++index;
    });
    return found;
}

/// A freshly made `T`, whose members hold their initial values.
template <typename T>
const T& Initial() {
    static const T initial{};
    return initial;
}

}  // namespace plumvale::record
