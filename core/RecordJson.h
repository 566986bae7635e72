// The JSON form of records with a field table: strict reading and writing driven by the table.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/RecordFields.h"
#include "core/StrictJson.h"

namespace plumvale::record {

namespace json_detail {

template <typename T>
inline constexpr bool kIsOptional = false;
template <typename T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <typename T>
inline constexpr bool kIsEnumList = false;
template <typename E>
inline constexpr bool kIsEnumList<std::vector<E>> = std::is_enum_v<E>;

/// A member's stored value: enumerations as their numbers, absent sub-records as null.
template <typename T>
nlohmann::json Stored(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (kIsOptional<T>) {
        return value ? Stored(*value) : nlohmann::json(nullptr);
    } else if constexpr (kIsEnumList<T>) {
        nlohmann::json numbers = nlohmann::json::array();
        for (auto item : value) numbers.push_back(static_cast<std::underlying_type_t<typename T::value_type>>(item));
        return numbers;
    } else {
        return nlohmann::json(value);
    }
}

template <typename Owner, typename T>
void ReadField(const nlohmann::json& stored, const Field<Owner, T>& field, Owner& record) {
    auto found = stored.find(field.name);
    if (found == stored.end()) {
        if (field.mayBeMissing) return;
        throw DataFormatError(403, std::string(field.name), "missing field");
    }
    if (field.nullIsInitial && found->is_null()) return;
    try {
        strict_json::Read(*found, record.*field.member);
    } catch (const nlohmann::json::exception& error) {
        strict_json::Rethrow(field.name, error);
    }
}

}  // namespace json_detail

/// Reads `stored`, which must be an object, field by field in table order (see StrictJson.h for
/// the rules). Throws DataFormatError naming the first offending field; `out` is then unchanged.
template <Record T>
void ReadJson(const nlohmann::json& stored, T& out) {
    if (!stored.is_object()) strict_json::Fail(stored, "an object");
    T read{};
    ForEachField<T>([&](const auto& field) { json_detail::ReadField(stored, field, read); });
    out = std::move(read);
}

/// Writes `record` as an object with every field of the table.
template <Record T>
void WriteJson(nlohmann::json& stored, const T& record) {
    stored = nlohmann::json::object();
    ForEachField<T>([&](const auto& field) { stored[field.name] = json_detail::Stored(record.*field.member); });
}

}  // namespace plumvale::record
