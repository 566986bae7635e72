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
//         "path": "GameDatas/CharacterConstValue.json" },
//       { "address": "AudioFiles/Voice/hero_a/Spawn.wav", "kind": "audio",
//         "labels": ["Voice"], "size": 52, "path": "^BADGE^/Voice/hero_a/Spawn.wav",
//         "remote": true, "sha256": "<its SHA-256 in 64 hexadecimal digits>" }
//     ]
//   }
//
// - `address` (text, required, unique): the key assets are loaded by, file extension included.
// - `kind` (text, required): how the file becomes an object (see AssetRegistry for the kinds:
//   "text", "json", "template", "scene", "sprite", "atlas", "audio", "video", "skeleton",
//   "curve", "font", "language").
// - `type` (text): required for "json", ignored otherwise.
// - `labels` (list of texts, may be omitted): content labels for downloads.
// - `size` (integer >= 0, required): download size in bytes. A downloaded remote file must
//   have exactly this size.
// - `path` (text, required): the file, relative to the folder (to the remote folder for a
//   remote entry), with "/" separators. An absolute path or one with a ".." part is refused,
//   and so is the entry. This is the location id that an installed id transform rewrites
//   (engine::Assets).
// - `remote` (boolean, may be omitted, false by default): the file is not in the folder but in
//   the remote folder; it is downloaded by label into a local cache before it can be loaded.
// - `sha256` (text, required for a remote entry, ignored for others): the file's SHA-256 in 64
//   hexadecimal digits (engine::ContentHash). A download is kept, and a cached file counts, only
//   when it has this hash.
//
// An address is only ever resolved through its entry: the address text itself never
// becomes part of a file path. Invalid entries are logged and left out; the rest loads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

    /// Gives the bytes of a file by its path relative to the catalogue, or none when there is
    /// no such file. The default reads from the folder.
    using FileReader = std::function<std::optional<std::string>(const std::string& relativePath)>;

    /// Reads `<folder>/<manifestName>`. None, with an error log, when it is missing or is not a
    /// manifest; refused entries are logged one by one and skipped.
    static std::optional<AssetCatalogue> Open(const std::filesystem::path& folder,
                                              std::string_view manifestName = kManifestName);

    /// Builds a catalogue from a parsed manifest whose paths are relative to `folder`.
    /// Throws engine::DataFormatError (a nlohmann::json::exception) naming the field when the
    /// document is not a manifest at all; a refused entry is logged with its field path and
    /// left out.
    static AssetCatalogue FromManifest(const std::filesystem::path& folder, const nlohmann::json& manifest);

    /// True when `path` may be used as a manifest path or location id: not empty, relative, no
    /// root and no ".." part.
    static bool IsSafeRelativePath(std::string_view path);

    const std::filesystem::path& Folder() const { return folder_; }
    /// The entries in manifest order.
    const std::vector<CatalogueEntry>& Entries() const { return entries_; }
    /// The entry of an address; none when the catalogue does not list it.
    const CatalogueEntry* Find(std::string_view address) const;
    bool Contains(std::string_view address) const { return Find(address) != nullptr; }
    /// The entries carrying `label`, in manifest order.
    std::vector<const CatalogueEntry*> EntriesWithLabel(const std::string& label) const;

    /// Replaces where file bytes come from (files compiled into the program, tests).
    void SetFileReader(FileReader reader) { reader_ = std::move(reader); }
    bool HasFileReader() const { return static_cast<bool>(reader_); }
    /// Equal for two catalogues read from the same manifest in the same folder.
    std::uint64_t ManifestStamp() const { return manifestStamp_; }
    /// The bytes of a local file of this catalogue; none when `relativePath` is not a safe
    /// relative path or the file cannot be read.
    std::optional<std::string> ReadFile(const std::string& relativePath) const;

    /// Blocking load of one local address: reads the file and makes the object through the
    /// entry's kind; assets it refers to (a template's sprites) are loaded the same way and
    /// kept by it. An unknown address, a remote entry, an unreadable file or a refused file
    /// gives an empty handle and an error log naming the address. Nothing is cached or counted
    /// here: engine::Assets shares and counts loads.
    AssetHandle Load(std::string_view address) const;

private:
    std::filesystem::path folder_;
    std::vector<CatalogueEntry> entries_;
    std::unordered_map<std::string, std::size_t> byAddress_;
    FileReader reader_;
    std::uint64_t manifestStamp_ = 0;
};

}  // namespace engine
