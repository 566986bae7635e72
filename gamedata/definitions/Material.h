// An item id with a count: one material or one character's pieces in a goods bundle.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"

namespace plumvale::GoodsInfo {

class Material {
public:
    Material() = default;
    Material(std::string id, std::int64_t qty) : id(std::move(id)), qty(qty) {}

    std::string id;        ///< material item id, or the character id of pieces
    std::int64_t qty = 0;  ///< count; not restricted in sign

    friend bool operator==(const Material&, const Material&) = default;
};

/// The stored fields, in reading order (core/RecordFields.h).
constexpr auto RecordFields(const Material*) {
    return std::tuple(record::Member("id", &Material::id), record::Member("qty", &Material::qty));
}

/// Stored form: {"id": text, "qty": whole number}; strict.
void to_json(nlohmann::json& j, const Material& material);
void from_json(const nlohmann::json& j, Material& material);

}  // namespace plumvale::GoodsInfo
