// Reading CBOR documents from outside input with bounded nesting and size.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "gamedata/tables/StaticDataSettings.h"

namespace plumvale {

/// CBOR documents as JSON trees, for the packer, tools and tests (the loader reads the file
/// with CborReader, into the row types directly, within the same bounds). nlohmann's reader descends one level of
/// recursion per nested list or record, so a crafted document could exhaust the stack; this reader stops at
/// `limits.maxDepth` and at `limits.maxValues` values, and refuses trailing bytes and CBOR tags. Every refusal throws a
/// nlohmann::json::exception.
class BoundedCbor {
public:
    static nlohmann::json Parse(std::string_view bytes, const StaticDataLimits& limits);
    /// The CBOR bytes of a document (nlohmann's encoder).
    static std::string Write(const nlohmann::json& document);
};

}  // namespace plumvale
