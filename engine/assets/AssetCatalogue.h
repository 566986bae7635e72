// The asset catalogue: a folder whose manifest maps addresses to files, and blocking loads.
//
// Folder layout: `<folder>/catalogue.json` plus the asset files it names. The manifest:
//
//   {
//     "format": 1,
//     "entries": [
//       { "address": "GameDatas/SDData.txt", "kind": "text",
//         "labels": ["default"], "size": 48213, "path": "GameDatas/SDData.txt" },
//       { "address": "GameDatas/CharacterConstValue.asset", "kind": "json",
//         "type": "ConstValueSO", "labels": ["default"], "size": 3120,
//         "path": "GameDatas/CharacterConstValue.json" }
//     ]
//   }
//
// - `address` (text, required, unique): the key assets are loaded by, file extension included.
// - `kind` (text, required): how the file becomes an object; "text" gives an
//   `engine::TextAsset` with the raw bytes, "json" reads the file as JSON into the C++ type
//   registered under `type` (see AssetRegistry).
// - `type` (text): required for "json", ignored otherwise.
// - `labels` (list of texts, may be omitted): content labels for downloads.
// - `size` (integer >= 0, required): download size in bytes.
// - `path` (text, required): the file, relative to the folder, with "/" separators. An
//   absolute path or one with a ".." part is refused, and so is the entry.
//
// An address is only ever resolved through its entry: the address text itself never
// becomes part of a file path. Invalid entries are logged and left out; the rest loads.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/CatalogueEntry.h"

namespace engine {

class AssetCatalogue {
public:
    /// The manifest's file name inside a catalogue folder.
    static constexpr const char* kManifestName = "catalogue.json";

    /// Reads `<folder>/catalogue.json`. None, with an error log, when it is missing or is not
    /// a manifest; refused entries are logged one by one and skipped.
    static std::optional<AssetCatalogue> Open(const std::filesystem::path& folder);

    /// Builds a catalogue from a parsed manifest whose paths are relative to `folder`.
    /// Throws engine::DataFormatError (a nlohmann::json::exception) naming the field when the
    /// document is not a manifest at all; a refused entry is logged with its field path and
    /// left out.
    static AssetCatalogue FromManifest(const std::filesystem::path& folder, const nlohmann::json& manifest);

    /// True when `path` may be used as a manifest path: not empty, relative, no root and no
    /// ".." part.
    static bool IsSafeRelativePath(std::string_view path);

    const std::filesystem::path& Folder() const { return folder_; }
    /// The entries in manifest order.
    const std::vector<CatalogueEntry>& Entries() const { return entries_; }
    /// The entry of an address; none when the catalogue does not list it.
    const CatalogueEntry* Find(std::string_view address) const;
    bool Contains(std::string_view address) const { return Find(address) != nullptr; }
    /// The entries carrying `label`, in manifest order.
    std::vector<const CatalogueEntry*> EntriesWithLabel(const std::string& label) const;

    /// Blocking load of one address: reads the file and makes the object through the
    /// entry's kind. An unknown address, an unreadable file or a refused file gives an empty
    /// handle and an error log naming the address. Nothing is cached here.
    AssetHandle Load(std::string_view address) const;

private:
    std::filesystem::path folder_;
    std::vector<CatalogueEntry> entries_;
    std::unordered_map<std::string, std::size_t> byAddress_;
};

}  // namespace engine
