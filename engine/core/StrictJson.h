// Strict JSON reading for stored records and files from outside: a field of the wrong JSON type is an error.
//
// nlohmann's own conversions accept a boolean or a fraction where a number is expected; the
// static data and the configuration assets are outside input, so every record reads its
// fields through `ReadField`, which refuses that. Conventions of the stored form:
// - every field must be present; texts and lists may be null (read as empty), and optional
//   sub-records may be null or left out (read as absent);
// - integers must be whole JSON numbers within range; floats any JSON number;
// - enumerations are stored as their numbers; a number the enumeration does not name is kept.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// A stored record that does not have the expected form. `what()` names the path of the
/// offending field, e.g. "statsinfo.HP.value_base: expected a number, got string".
class DataFormatError : public nlohmann::json::exception {
public:
    DataFormatError(int id, std::string path, std::string detail)
        : exception(id, (path.empty() ? detail : path + ": " + detail).c_str()),
          path_(std::move(path)),
          detail_(std::move(detail)) {}

    /// The field path from the outermost record read, e.g. "abilitylist_rank1[0].value".
    const std::string& Path() const { return path_; }
    /// What is wrong with that field.
    const std::string& Detail() const { return detail_; }

private:
    std::string path_;
    std::string detail_;
};

namespace strict_json {

using nlohmann::json;

[[noreturn]] void Fail(const json& value, std::string_view expected);

/// The JSON document of `text`; throws DataFormatError ("not JSON: <where and why>") when it is
/// not one whole JSON value.
json Parse(std::string_view text);

void Read(const json& value, std::string& out);
void Read(const json& value, bool& out);
void Read(const json& value, std::int32_t& out);
void Read(const json& value, std::int64_t& out);
void Read(const json& value, float& out);

template <typename E>
requires std::is_enum_v<E>
void Read(const json& value, E& out) {
    std::underlying_type_t<E> number{};
    Read(value, number);
    out = static_cast<E>(number);
}

template <typename T>
void Read(const json& value, std::vector<T>& out);
template <typename T>
void Read(const json& value, std::optional<T>& out);
template <typename T, std::size_t N>
void Read(const json& value, std::array<T, N>& out);

/// A record: must be a JSON object; its own `from_json` (found by ADL) reads the fields.
template <typename T>
requires std::is_class_v<T>
void Read(const json& value, T& out) {
    if (!value.is_object()) Fail(value, "an object");
    from_json(value, out);
}

/// Reads `owner[name]` into `out`, naming the field in any error.
template <typename T>
void ReadField(const json& owner, const char* name, T& out);

/// Like ReadField, but a missing field leaves `out` absent; for optional sub-records.
template <typename T>
void ReadOptionalField(const json& owner, const char* name, std::optional<T>& out);

/// `owner[name]`, or `fallback` when the field is missing or null; a present value must have
/// the right type.
template <typename T>
T ReadFieldOr(const json& owner, const char* name, T fallback);

/// Throws the error for field `name` whose `value` is not `expected` (e.g. "a list").
[[noreturn]] void FailField(const char* name, const json& value, std::string_view expected);

/// Rethrows an error met inside the field or entry `name` with `name` put in front of its path.
[[noreturn]] void Rethrow(std::string_view name, const nlohmann::json::exception& error);

template <typename T>
void Read(const json& value, std::vector<T>& out) {
    out.clear();
    if (value.is_null()) return;
    if (!value.is_array()) Fail(value, "a list");
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        T item{};
        try {
            Read(value[i], item);
        } catch (const nlohmann::json::exception& e) {
            Rethrow("[" + std::to_string(i) + "]", e);
        }
        out.push_back(std::move(item));
    }
}

template <typename T>
void Read(const json& value, std::optional<T>& out) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    T item{};
    Read(value, item);
    out = std::move(item);
}

template <typename T, std::size_t N>
void Read(const json& value, std::array<T, N>& out) {
    if (!value.is_array() || value.size() != N) Fail(value, "a list of " + std::to_string(N) + " entries");
    for (std::size_t i = 0; i < N; ++i) {
        try {
            Read(value[i], out[i]);
        } catch (const nlohmann::json::exception& e) {
            Rethrow("[" + std::to_string(i) + "]", e);
        }
    }
}

template <typename T>
void ReadField(const json& owner, const char* name, T& out) {
    if (!owner.is_object()) Fail(owner, "an object");
    auto found = owner.find(name);
    if (found == owner.end()) throw DataFormatError(403, name, "missing field");
    try {
        Read(*found, out);
    } catch (const nlohmann::json::exception& e) {
        Rethrow(name, e);
    }
}

template <typename T>
void ReadOptionalField(const json& owner, const char* name, std::optional<T>& out) {
    if (!owner.is_object()) Fail(owner, "an object");
    auto found = owner.find(name);
    if (found == owner.end()) {
        out.reset();
        return;
    }
    ReadField(owner, name, out);
}

template <typename T>
T ReadFieldOr(const json& owner, const char* name, T fallback) {
    std::optional<T> read;
    ReadOptionalField(owner, name, read);
    return read ? std::move(*read) : std::move(fallback);
}

/// Writes an optional sub-record as itself or as null.
template <typename T>
json OptionalToJson(const std::optional<T>& value) {
    return value ? json(*value) : json(nullptr);
}

}  // namespace strict_json
}  // namespace engine
