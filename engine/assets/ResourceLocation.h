// engine::ResourceLocation: where the catalogue finds the file of one address.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct ResourceLocation {
    std::string address;
    std::string kind;
    std::string type;
    /// The file's id: its path relative to the catalogue folder, or to the remote folder for a
    /// remote entry, after the installed id transform (engine::Assets::SetInternalIdTransform).
    std::string internalId;
    bool remote = false;
    std::int64_t size = 0;
};

}  // namespace engine
