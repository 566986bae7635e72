// One entry of the flat display list of a goods bundle.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "gamedata/definitions/GoodsType.h"

namespace plumvale::GoodsInfo {

/// A kind with an id (characters, costumes, pictures, materials, pieces) and a count
/// (amounts, materials, pieces). The id is never missing: it is the empty text when unused.
class Item {
public:
    Item() = default;
    Item(GoodsType type, std::string id, std::int64_t qty) : type(type), id(std::move(id)), qty(qty) {}
    Item(GoodsType type, std::int64_t qty) : type(type), qty(qty) {}
    Item(GoodsType type, std::string id) : type(type), id(std::move(id)) {}

    GoodsType type = GoodsType::None;
    std::string id;
    std::int64_t qty = 0;

    friend bool operator==(const Item&, const Item&) = default;
};

}  // namespace plumvale::GoodsInfo
