// Reading helpers shared by the asset file readers: known members only, vectors, colours.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/StrictJson.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine::detail {

/// Throws DataFormatError naming the first member of `object` that is not in `known`.
void CheckKnownMembers(const nlohmann::json& object, std::initializer_list<std::string_view> known);

/// [x, y]; throws DataFormatError otherwise.
Vector2 ReadVector2(const nlohmann::json& value);
/// [x, y, z].
Vector3 ReadVector3(const nlohmann::json& value);
/// [r, g, b] or [r, g, b, a], channels as numbers (alpha 1 when left out).
Color ReadColor(const nlohmann::json& value);

/// Reads `owner[name]` with `read`, naming the member in any error.
template <class F>
auto ReadMember(const nlohmann::json& owner, const char* name, F&& read) {
    auto found = owner.find(name);
    if (found == owner.end()) throw DataFormatError(403, name, "missing field");
    try {
        return read(*found);
    } catch (const nlohmann::json::exception& e) {
        strict_json::Rethrow(name, e);
    }
}

/// Throws DataFormatError for `field` with `detail`.
[[noreturn]] void FailField(std::string_view field, std::string detail);

/// The whole content of a regular file; none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine::detail
