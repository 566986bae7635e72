// The asset catalogue: manifest reading, path checks and blocking loads.
#include "engine/assets/AssetCatalogue.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"

namespace engine {
namespace {

using nlohmann::json;

// Reads one manifest entry's fields; throws a DataFormatError naming the field it refuses.
void ReadEntry(const json& item, CatalogueEntry& out) {
    using strict_json::ReadField;
    if (!item.is_object()) strict_json::Fail(item, "an object");
    ReadField(item, "address", out.address);
    if (out.address.empty()) throw DataFormatError(302, "address", "empty");
    ReadField(item, "kind", out.kind);
    if (out.kind.empty()) throw DataFormatError(302, "kind", "empty");
    out.type = strict_json::ReadFieldOr(item, "type", std::string());
    if (out.kind == "json" && out.type.empty()) throw DataFormatError(403, "type", "a json asset needs a type");
    out.labels = strict_json::ReadFieldOr(item, "labels", std::vector<std::string>());
    ReadField(item, "size", out.size);
    if (out.size < 0) throw DataFormatError(406, "size", "a negative number of bytes");
    ReadField(item, "path", out.path);
    if (!AssetCatalogue::IsSafeRelativePath(out.path)) {
        throw DataFormatError(302, "path", "\"" + out.path + "\" leaves the catalogue folder");
    }
}

}  // namespace

bool CatalogueEntry::HasLabel(const std::string& label) const {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

bool AssetCatalogue::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    // Backslashes are separators on some platforms; treat them as such everywhere.
    if (path.front() == '/' || path.front() == '\\') return false;
    std::filesystem::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_path()) return false;
    std::string_view rest = path;
    while (!rest.empty()) {
        std::size_t cut = rest.find_first_of("/\\");
        std::string_view part = rest.substr(0, cut);
        if (part == "..") return false;
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return true;
}

AssetCatalogue AssetCatalogue::FromManifest(const std::filesystem::path& folder, const json& manifest) {
    AssetCatalogue catalogue;
    catalogue.folder_ = folder;
    if (!manifest.is_object()) strict_json::Fail(manifest, "an object");
    auto entries = manifest.find("entries");
    if (entries == manifest.end()) throw DataFormatError(403, "entries", "missing field");
    if (!entries->is_array()) strict_json::FailField("entries", *entries, "a list");
    for (std::size_t i = 0; i < entries->size(); ++i) {
        CatalogueEntry entry;
        std::string refused;
        try {
            try {
                ReadEntry((*entries)[i], entry);
            } catch (const json::exception& e) {
                strict_json::Rethrow("entries[" + std::to_string(i) + "]", e);
            }
        } catch (const DataFormatError& e) {
            refused = e.what();
        }
        if (refused.empty() && catalogue.byAddress_.count(entry.address) != 0) {
            refused = "entries[" + std::to_string(i) + "].address: a repeated address";
        }
        if (!refused.empty()) {
            Log::Error("[AssetCatalogue] Refused entry " +
                       (entry.address.empty() ? std::string() : "\"" + entry.address + "\" ") + "in " +
                       (folder / kManifestName).string() + ": " + refused);
            continue;
        }
        catalogue.byAddress_.emplace(entry.address, catalogue.entries_.size());
        catalogue.entries_.push_back(std::move(entry));
    }
    return catalogue;
}

std::optional<AssetCatalogue> AssetCatalogue::Open(const std::filesystem::path& folder) {
    std::filesystem::path manifestPath = folder / kManifestName;
    std::ifstream in(manifestPath, std::ios::binary);
    if (!in) {
        Log::Error("[AssetCatalogue] Cannot open " + manifestPath.string());
        return std::nullopt;
    }
    try {
        json manifest = json::parse(in);
        return FromManifest(folder, manifest);
    } catch (const json::exception& e) {
        Log::Error("[AssetCatalogue] " + manifestPath.string() + " is not a catalogue: " + e.what());
        return std::nullopt;
    }
}

const CatalogueEntry* AssetCatalogue::Find(std::string_view address) const {
    auto found = byAddress_.find(std::string(address));
    return found == byAddress_.end() ? nullptr : &entries_[found->second];
}

std::vector<const CatalogueEntry*> AssetCatalogue::EntriesWithLabel(const std::string& label) const {
    std::vector<const CatalogueEntry*> result;
    for (const auto& entry : entries_) {
        if (entry.HasLabel(label)) result.push_back(&entry);
    }
    return result;
}

AssetHandle AssetCatalogue::Load(std::string_view address) const {
    const CatalogueEntry* entry = Find(address);
    if (entry == nullptr) {
        Log::Error("[AssetCatalogue] No asset at address " + std::string(address));
        return {};
    }
    std::filesystem::path file = folder_ / std::filesystem::path(entry->path);
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        Log::Error("[AssetCatalogue] Cannot read " + file.string() + " for " + entry->address);
        return {};
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<LoadedAsset> made = AssetRegistry::Make(*entry, std::move(bytes), error);
    if (!made) {
        Log::Error("[AssetCatalogue] Cannot load " + entry->address + ": " + error);
        return {};
    }
    return AssetHandle(entry->address, std::move(made->object), made->type, AssetRegistry::TypeName(made->type));
}

}  // namespace engine
