// The asset catalogue: manifest reading, path checks and blocking loads.
#include "engine/assets/AssetCatalogue.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/registry/detail/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"

namespace engine {
namespace {

using nlohmann::json;

// Reads one manifest entry's fields; throws a DataFormatError naming the field it refuses.
void ReadEntry(const json& item, CatalogueEntry& out) {
    using strict_json::ReadField;
    if (!item.is_object()) strict_json::Fail(item, "an object");
    // The address is read before the other fields so that the log of a refused entry can still
    // name it when a later field is at fault.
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
    // Refusing the path here keeps the whole entry out of the catalogue. ReadFile applies the same
    // check again, since it accepts a path from its caller too.
    if (!AssetCatalogue::IsSafeRelativePath(out.path)) {
        throw DataFormatError(302, "path", "\"" + out.path + "\" leaves the catalogue folder");
    }
    out.remote = strict_json::ReadFieldOr(item, "remote", false);
    // The hash of a local entry is not looked at, so even a malformed one does not refuse that
    // entry.
    if (out.remote) {
        std::string hash;
        ReadField(item, "sha256", hash);
        std::optional<std::string> parsed = ContentHash::Parse(hash);
        if (!parsed) throw DataFormatError(302, "sha256", "not 64 hexadecimal digits");
        // Kept in the form Parse returns, because the download code compares it as text with the
        // hash computed from the arrived file.
        out.sha256 = std::move(*parsed);
    }
}

// Loads for AssetCatalogue::Load: each dependency read afresh from the same catalogue.
class PlainLoad final : public AssetLoadContext {
public:
    // Holds references only, so the catalogue and the entry must outlive the load. The referrers
    // form a chain of loads that sit on the stack, from the innermost dependency up to the address
    // first asked for, where the referrer is null.
    PlainLoad(const AssetCatalogue& catalogue, const CatalogueEntry& entry, const PlainLoad* referrer)
        : catalogue_(catalogue), entry_(entry), referrer_(referrer) {}

    const CatalogueEntry& Entry() const override { return entry_; }
    std::string Describe() const override { return entry_.address + " (" + entry_.path + ")"; }

    AssetHandle LoadDependency(const std::string& address, std::string& error) override {
        // Walks up the chain of loads in progress, this one included. If a loads b and b asks for
        // a, the walk from b reaches a and stops; without it the two would recurse until the stack
        // ran out. Two assets sharing one dependency are no cycle, as a finished load has left the
        // chain.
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
        // The nested load runs to its end inside this call, so its pointer to this object stays
        // valid. A failure is handed up through error and is not logged here.
        PlainLoad load(catalogue_, *entry, this);
        return load.Run(error);
    }

    // Reads the bytes, then has the registry make the object. This object is passed along as the
    // context, which is how an asset under construction gets back to LoadDependency. An empty
    // handle comes with the reason in error.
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
    // A NUL is refused because system calls taking C strings would end the path there and open a
    // different file from the one checked.
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    // Backslashes are separators on some platforms; treat them as such everywhere.
    if (path.front() == '/' || path.front() == '\\') return false;
    std::filesystem::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_path()) return false;
    std::string_view rest = path;
    // Compares whole parts between separators, so "a/../b" is refused at its second part while
    // "a..b" passes. An empty part, as in "a//b", is allowed.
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
    // Covers the folder as well as the content, so the same manifest in two folders is hashed from
    // different text. The dump is made from the parsed document, so whitespace in the file does
    // not change the stamp.
    catalogue.manifestStamp_ = std::hash<std::string>{}(folder.string() + '\n' + manifest.dump());
    auto entries = manifest.find("entries");
    if (entries == manifest.end()) throw DataFormatError(403, "entries", "missing field");
    if (!entries->is_array()) strict_json::FailField("entries", *entries, "a list");
    for (std::size_t i = 0; i < entries->size(); ++i) {
        CatalogueEntry entry;
        std::string refused;
        // Two nested tries are needed: the inner handler adds the entry's index to the field path
        // and throws again, and a handler beside it on the same try would not catch that. The
        // outer one turns the error into text, so one bad entry does not end the loop.
        try {
            try {
                ReadEntry((*entries)[i], entry);
            } catch (const json::exception& e) {
                strict_json::Rethrow("entries[" + std::to_string(i) + "]", e);
            }
        } catch (const DataFormatError& e) {
            refused = e.what();
        }
        // The first entry to use an address keeps it. Only accepted entries are in the map, so a
        // refused entry does not block a later valid one with the same address.
        if (refused.empty() && catalogue.byAddress_.count(entry.address) != 0) {
            refused = "entries[" + std::to_string(i) + "].address: a repeated address";
        }
        if (!refused.empty()) {
            Log::Error("[AssetCatalogue] Refused entry " +
                       (entry.address.empty() ? std::string() : "\"" + entry.address + "\" ") + "in " +
                       (folder / kManifestName).string() + ": " + refused);
            continue;
        }
        // The current size is the index the entry is about to get, so this must come before the
        // push_back, which also moves the address away. Indexes stay right when the vector
        // reallocates; pointers would not.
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
        // DataFormatError is a json::exception, so the handler below covers both text that does
        // not parse and a document that is not a manifest.
        return FromManifest(folder, manifest);
    } catch (const json::exception& e) {
        Log::Error("[AssetCatalogue] " + manifestPath.string() + " is not a catalogue: " + e.what());
        return std::nullopt;
    }
}

const CatalogueEntry* AssetCatalogue::Find(std::string_view address) const {
    auto found = byAddress_.find(std::string(address));
    // The pointer leads into the catalogue's own list and must not be used after the catalogue is
    // gone.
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
    // The check comes before the choice of source, so an installed reader is not asked for a
    // refused path either.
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
    // A null referrer marks the start of the chain. Errors from dependencies come back through the
    // same text, so a failed load is logged once, here, under the address the caller asked for.
    PlainLoad load(*this, *entry, nullptr);
    AssetHandle handle = load.Run(error);
    if (!handle.IsValid()) Log::Error("[AssetCatalogue] Cannot load " + entry->address + ": " + error);
    return handle;
}

}  // namespace engine
