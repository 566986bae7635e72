// Reading stored records from CBOR straight into their types, with the rules of the strict JSON
// reader (engine/core/StrictJson.h) and its messages: a document read this way is accepted or
// refused exactly as its JSON tree would be by strict_json and the field tables.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/CborReader.h"
#include "core/RecordFields.h"
#include "core/SerializedDictionary.h"
#include "core/StrictJson.h"

namespace plumvale::cbor {

/// Throws DataFormatError "expected <expected>, got <JSON type of the next item>".
[[noreturn]] void Fail(const CborReader& in, std::string_view expected);

void Read(CborReader& in, std::string& out);
void Read(CborReader& in, bool& out);
void Read(CborReader& in, std::int32_t& out);
void Read(CborReader& in, std::int64_t& out);
void Read(CborReader& in, float& out);

template <typename E>
requires std::is_enum_v<E>
void Read(CborReader& in, E& out) {
    std::underlying_type_t<E> number{};
    Read(in, number);
    out = static_cast<E>(number);
}

template <typename T>
void Read(CborReader& in, std::vector<T>& out);
template <typename T>
void Read(CborReader& in, std::optional<T>& out);
template <record::Record T>
void Read(CborReader& in, T& out);
template <typename K, typename V, typename Hash, typename KeyEqual>
void Read(CborReader& in, SerializedDictionary<K, V, Hash, KeyEqual>& out);

namespace detail {

/// A list's entries are reserved up to this many at once, so that a declared count cannot
/// reserve far more memory than the document's bytes stand for.
inline constexpr std::size_t kReserveAtMost = 1024;

template <typename Owner, typename T>
void ReadField(CborReader& in, const record::Field<Owner, T>& field, Owner& record) {
    if (field.nullIsInitial && in.Peek() == CborReader::Kind::Null) {
        in.ReadNull();
        record.*field.member = record::Initial<Owner>().*field.member;
        return;
    }
    try {
        Read(in, record.*field.member);
    } catch (const nlohmann::json::exception& error) {
        strict_json::Rethrow(field.name, error);
    }
}

}  // namespace detail

template <typename T>
void Read(CborReader& in, std::vector<T>& out) {
    out.clear();
    const auto kind = in.Peek();
    if (kind == CborReader::Kind::Null) {
        in.ReadNull();
        return;
    }
    if (kind != CborReader::Kind::List) Fail(in, "a list");
    auto entries = in.ReadListStart();
    if (!entries.indefinite)
        out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(entries.remaining, detail::kReserveAtMost)));
    for (std::size_t i = 0; in.Next(entries); ++i) {
        T item{};
        try {
            Read(in, item);
        } catch (const nlohmann::json::exception& error) {
            strict_json::Rethrow("[" + std::to_string(i) + "]", error);
        }
        out.push_back(std::move(item));
    }
}

template <typename T>
void Read(CborReader& in, std::optional<T>& out) {
    if (in.Peek() == CborReader::Kind::Null) {
        in.ReadNull();
        out.reset();
        return;
    }
    T item{};
    Read(in, item);
    out = std::move(item);
}

/// A record with a field table: a map whose keys name the fields. Keys of no field are
/// skipped; a key given twice is read twice and the last one counts; after the map, the first
/// required field (in table order) that was not given is reported missing.
template <record::Record T>
void Read(CborReader& in, T& out) {
    static_assert(std::tuple_size_v<std::remove_const_t<decltype(record::kFieldsOf<T>)>> <= 64, "one bit per field");
    if (in.Peek() != CborReader::Kind::Map) Fail(in, "an object");
    T read{};
    std::uint64_t given = 0;
    std::string scratch;
    auto entries = in.ReadMapStart();
    while (in.Next(entries)) {
        const std::string_view key = in.ReadStringView(scratch);
        const bool known = record::VisitFieldNamed<T>(key, [&](const auto& field, std::size_t index) {
            given |= std::uint64_t{1} << index;
            detail::ReadField(in, field, read);
        });
        if (!known) in.Skip();
    }
    std::size_t index = 0;
    record::ForEachField<T>([&](const auto& field) {
        if (!field.mayBeMissing && (given & (std::uint64_t{1} << index)) == 0) {
            throw DataFormatError(403, std::string(field.name), "missing field");
        }
        ++index;
    });
    out = std::move(read);
}

/// The dictionary's binary form {"Keys": [...], "Values": [...]}, with the checks and messages
/// of its JSON reader.
template <typename K, typename V, typename Hash, typename KeyEqual>
void Read(CborReader& in, SerializedDictionary<K, V, Hash, KeyEqual>& out) {
    // As strict_json reads any record: an object first, then the dictionary's own checks.
    if (in.Peek() != CborReader::Kind::Map) Fail(in, "an object");
    std::optional<std::vector<K>> keys;
    std::optional<std::vector<V>> values;
    std::string scratch;
    auto entries = in.ReadMapStart();
    while (in.Next(entries)) {
        const std::string_view key = in.ReadStringView(scratch);
        if (key == "Keys" || key == "Values") {
            const char* name = key == "Keys" ? "Keys" : "Values";
            try {
                if (key == "Keys") {
                    Read(in, keys.emplace());
                } else {
                    Read(in, values.emplace());
                }
            } catch (const nlohmann::json::exception& error) {
                strict_json::Rethrow(name, error);
            }
        } else {
            in.Skip();
        }
    }
    if (!keys) throw DataFormatError(403, "Keys", "missing field");
    if (!values) throw DataFormatError(403, "Values", "missing field");
    if (values->size() < keys->size()) {
        throw DataFormatError(401, "Values",
                              std::to_string(values->size()) + " values for " + std::to_string(keys->size()) + " keys");
    }
    SerializedDictionary<K, V, Hash, KeyEqual> loaded;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        if (!loaded.try_emplace((*keys)[i], std::move((*values)[i])).second) {
            throw DataFormatError(501, "Keys[" + std::to_string(i) + "]",
                                  "repeats the key " + nlohmann::json((*keys)[i]).dump());
        }
    }
    out = std::move(loaded);
}

}  // namespace plumvale::cbor
