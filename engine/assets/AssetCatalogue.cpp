// The asset catalogue: manifest reading, path checks and blocking loads.
#include "engine/assets/AssetCatalogue.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/detail/JsonFields.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

bool IsNonEmptyText(const json& entry, const char* key) {
    auto found = entry.find(key);
    return found != entry.end() && found->is_string() && !found->get_ref<const std::string&>().empty();
}

// Checks one manifest entry; gives the reason it is refused, or empty text when it is valid.
std::string ReadEntry(const json& item, CatalogueEntry& out) {
    if (!item.is_object()) return "an entry is not an object";
    if (!IsNonEmptyText(item, "address")) return "an entry has no address";
    out.address = item.at("address").get<std::string>();
    if (!IsNonEmptyText(item, "kind")) return "no kind";
    out.kind = item.at("kind").get<std::string>();
    if (auto type = item.find("type"); type != item.end()) {
        if (!type->is_string()) return "type is not a text";
        out.type = type->get<std::string>();
    }
    if (out.kind == "json" && out.type.empty()) return "a json asset without a type";
    if (auto labels = item.find("labels"); labels != item.end()) {
        if (!labels->is_array()) return "labels is not a list";
        for (const auto& label : *labels) {
            if (!label.is_string()) return "a label is not a text";
            out.labels.push_back(label.get<std::string>());
        }
    }
    auto size = item.find("size");
    if (size == item.end() || !size->is_number_integer() || size->get<std::int64_t>() < 0) {
        return "size is not a whole number of bytes";
    }
    out.size = size->get<std::int64_t>();
    auto path = item.find("path");
    if (path == item.end() || !path->is_string()) return "no path";
    out.path = path->get<std::string>();
    if (!AssetCatalogue::IsSafeRelativePath(out.path)) return "path \"" + out.path + "\" leaves the catalogue folder";
    if (auto remote = item.find("remote"); remote != item.end()) {
        if (!remote->is_boolean()) return "remote is not true or false";
        out.remote = remote->get<bool>();
    }
    return {};
}

// Loads for AssetCatalogue::Load: each dependency read afresh from the same catalogue.
class PlainLoad final : public AssetLoadContext {
public:
    PlainLoad(const AssetCatalogue& catalogue, const CatalogueEntry& entry, const PlainLoad* referrer)
        : catalogue_(catalogue), entry_(entry), referrer_(referrer) {}

    const CatalogueEntry& Entry() const override { return entry_; }
    std::string Describe() const override { return entry_.address + " (" + entry_.path + ")"; }

    AssetHandle LoadDependency(const std::string& address, std::string& error) override {
        for (const PlainLoad* load = this; load != nullptr; load = load->referrer_) {
            if (load->entry_.address == address) {
                error = "\"" + address + "\" refers back to itself";
                return {};
            }
        }
        const CatalogueEntry* entry = catalogue_.Find(address);
        if (entry == nullptr) {
            error = "the catalogue has no asset at this address";
            return {};
        }
        PlainLoad load(catalogue_, *entry, this);
        return load.Run(error);
    }

    AssetHandle Run(std::string& error) {
        if (entry_.remote) {
            error = "a remote asset; it loads through engine::Assets once downloaded";
            return {};
        }
        std::optional<std::string> bytes = catalogue_.ReadFile(entry_.path);
        if (!bytes) {
            error = "cannot read " + (catalogue_.Folder() / entry_.path).string();
            return {};
        }
        std::optional<LoadedAsset> made = AssetRegistry::Make(*this, std::move(*bytes), error);
        if (!made) return {};
        return AssetHandle(entry_.address, std::move(made->object), made->type, AssetRegistry::TypeName(made->type));
    }

private:
    const AssetCatalogue& catalogue_;
    const CatalogueEntry& entry_;
    const PlainLoad* referrer_;
};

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
    const json& entries = manifest.at("entries");
    if (!entries.is_array()) {
        throw json::type_error::create(302, "catalogue entries must be a list", &entries);
    }
    for (const auto& item : entries) {
        CatalogueEntry entry;
        std::string refused = ReadEntry(item, entry);
        if (refused.empty() && catalogue.byAddress_.count(entry.address) != 0) refused = "a repeated address";
        if (!refused.empty()) {
            Log::Error("[AssetCatalogue] Refused entry " +
                       (entry.address.empty() ? std::string() : "\"" + entry.address + "\" ") + "in " +
                       folder.string() + ": " + refused);
            continue;
        }
        catalogue.byAddress_.emplace(entry.address, catalogue.entries_.size());
        catalogue.entries_.push_back(std::move(entry));
    }
    return catalogue;
}

std::optional<AssetCatalogue> AssetCatalogue::Open(const std::filesystem::path& folder, std::string_view manifestName) {
    std::filesystem::path manifestPath = folder / std::string(manifestName);
    std::optional<std::string> text = detail::ReadWholeFile(manifestPath);
    if (!text) {
        Log::Error("[AssetCatalogue] Cannot open " + manifestPath.string());
        return std::nullopt;
    }
    try {
        json manifest = json::parse(*text);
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

std::optional<std::string> AssetCatalogue::ReadFile(const std::string& relativePath) const {
    if (!IsSafeRelativePath(relativePath)) return std::nullopt;
    if (reader_) return reader_(relativePath);
    return detail::ReadWholeFile(folder_ / std::filesystem::path(relativePath));
}

AssetHandle AssetCatalogue::Load(std::string_view address) const {
    const CatalogueEntry* entry = Find(address);
    if (entry == nullptr) {
        Log::Error("[AssetCatalogue] No asset at address " + std::string(address));
        return {};
    }
    std::string error;
    PlainLoad load(*this, *entry, nullptr);
    AssetHandle handle = load.Run(error);
    if (!handle.IsValid()) Log::Error("[AssetCatalogue] Cannot load " + entry->address + ": " + error);
    return handle;
}

}  // namespace engine
