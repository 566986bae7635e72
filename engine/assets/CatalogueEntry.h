// One asset of the catalogue as its manifest describes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A manifest entry. `path` has been checked to be relative and to stay inside its folder; the
/// catalogue never builds a file path from `address`.
struct CatalogueEntry {
    std::string address;              ///< the key callers load by, e.g. "GameDatas/SDData.txt"
    std::string kind;                 ///< asset kind, e.g. "text" or "json" (see AssetRegistry)
    std::string type;                 ///< for "json": the registered C++ type name; else empty
    std::vector<std::string> labels;  ///< content labels, in manifest order
    std::int64_t size = 0;            ///< download size in bytes; a remote file must have exactly this size
    std::string path;                 ///< file path relative to the catalogue (or remote) folder
    bool remote = false;              ///< the file lives in the remote folder and is downloaded by label
    /// A remote entry's SHA-256, 64 lower-case hexadecimal digits (engine::ContentHash): its
    /// downloaded or cached file counts only when it has this hash. Empty for local entries.
    std::string sha256;

    bool HasLabel(const std::string& label) const;
};

}  // namespace engine
