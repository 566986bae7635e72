// engine::Assets: the per-engine catalogue state, shared and counted loads, asynchronous loads
// and location lookups, built-in resources and the sprite-atlas hook.
#include "engine/assets/Assets.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentHash.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/detail/AssetState.h"
#include "engine/assets/detail/BuiltinFiles.h"
#include "engine/assets/registry/detail/JsonFields.h"
#include "engine/core/Application.h"
#include "engine/core/EngineSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
namespace {

// Holds the per-engine asset state and serves catalogue assets, built-in resources and the
// asynchronous operations from it. A catalogue load ends in LoadCounted, which reuses a record or
// resolves the file, runs the registry's loader and stores a record that owns the object and its
// dependencies. Handles carry a ticket, and ReleaseTicket lowers the record's count, dropping the
// record and then its dependencies at zero. Built-ins go through a cache without counts, cleared
// by UnloadUnusedAssets. Asynchronous requests are queued with their frame number, and Pump
// completes them on a later frame through the same synchronous calls.
constexpr const char* kBuiltinManifest = "builtin.json";

// Serials start at 1, so a ticket with the default owner 0 matches no state.
std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

void Pump();

// Does not touch the count: the caller has already raised live for this handle. A new ticket is
// made per call, so two loads of one address give live 2 and two tickets, each released on its
// own, while copies of one handle share theirs.
AssetHandle HandleOf(AssetState& state, const std::string& address, const AssetRecord& record) {
    AssetHandle handle(address, record.object, record.type, record.typeName);
    handle.SetTicket(std::make_shared<HandleTicket>(HandleTicket{state.serial, address, false}));
    return handle;
}

// Asks for the atlas of a packed sprite unless one is bound to its tag.
void RequestAtlas(AssetState& state, const std::shared_ptr<const Sprite>& sprite, const std::string& tag) {
    // The map is keyed by raw pointer and holds the sprites weakly. Expired entries are swept here
    // so that they do not pile up as sprites come and go.
    std::erase_if(state.packedSprites, [](const auto& packed) { return packed.second.sprite.expired(); });
    state.packedSprites[sprite.get()] = PackedSprite{sprite, tag};
    // An atlas that was bound but has since been destroyed counts as unbound and is asked for
    // again.
    if (auto bound = state.atlases.find(tag); bound != state.atlases.end() && !bound->second.expired()) return;
    if (!state.atlasHandler) {
        Log::Warning("[Assets] Sprite " + sprite->name + " is packed in the atlas \"" + tag +
                     "\", but no atlas request handler is installed");
        return;
    }
    std::uint64_t serial = state.serial;
    // A copy is called, so a handler that installs another handler while it runs does not destroy
    // itself.
    auto handler = state.atlasHandler;
    // The handler may answer at once or much later. The answer therefore carries the serial and is
    // ignored once that state is no longer the current one.
    handler(tag, [tag, serial](const std::shared_ptr<const SpriteAtlas>& atlas) {
        if (atlas == nullptr) return;
        if (auto* live = EngineModules::Find<AssetState>(); live != nullptr && live->serial == serial) {
            live->atlases[tag] = atlas;
        }
    });
}

// Loads for the catalogue: dependencies are shared, counted loads, kept by the record.
class CatalogueLoad final : public AssetLoadContext {
public:
    // The state and the entry are held by reference, so both must outlive the load; the context
    // lives on the stack of LoadCounted.
    CatalogueLoad(AssetState& state, const CatalogueEntry& entry, std::string file)
        : state_(state), entry_(entry), file_(std::move(file)) {}

    const CatalogueEntry& Entry() const override { return entry_; }
    std::string Describe() const override { return entry_.address + " (" + file_ + ")"; }
    AssetHandle LoadDependency(const std::string& address, std::string& error) override;
    // The tag is kept until the load has succeeded. The atlas is requested by LoadCounted, once
    // there is a record for the sprite.
    void NoteAtlas(const std::string& tag) override { atlasTag = tag; }

    // On success these move into the asset's record, which keeps their counts; on failure
    // LoadCounted releases them.
    std::vector<AssetHandle> dependencies;
    std::string atlasTag;

private:
    AssetState& state_;
    const CatalogueEntry& entry_;
    std::string file_;
};

// Returns a handle worth one count, or an empty handle with error set. Nested loads come back here
// through CatalogueLoad::LoadDependency, so a template and its sprites are counted by the same
// rules.
AssetHandle LoadCounted(AssetState& state, std::string_view address, std::string& error) {
    // A loaded address is answered from its record before the catalogue is consulted, so it keeps
    // its object even after another catalogue is set.
    if (auto found = state.records.find(std::string(address)); found != state.records.end()) {
        ++found->second.live;
        return HandleOf(state, found->first, found->second);
    }
    if (!state.catalogue) {
        error = "no catalogue is open";
        return {};
    }
    const CatalogueEntry* entry = state.catalogue->Find(address);
    if (entry == nullptr) {
        error = "the catalogue has no asset at this address";
        return {};
    }
    // The list holds the addresses being loaded right now, outermost first. If A refers to B and B
    // to A, it reads A, B when A is asked for again; without this test the recursion would not
    // end.
    if (std::find(state.loading.begin(), state.loading.end(), entry->address) != state.loading.end()) {
        error = "it refers back to itself";
        return {};
    }
    std::optional<std::string> id = ResolveId(state, *entry, error);
    if (!id) return {};
    std::optional<std::string> bytes;
    std::string file;
    // A remote entry is read from the download cache alone. Nothing is fetched here: a file that
    // is absent or does not match its entry fails the load.
    if (entry->remote) {
        std::filesystem::path cached = CachePath(state, *id);
        file = cached.string();
        if (!IsCached(state, cached, *entry)) {
            error = "a remote asset that is not downloaded, or not whole (" + file + ")";
            return {};
        }
        bytes = ReadWholeFile(cached);
    } else {
        file = (state.catalogue->Folder() / *id).string();
        bytes = state.catalogue->ReadFile(*id);
    }
    if (!bytes) {
        error = "cannot read " + file;
        return {};
    }
    CatalogueLoad load(state, *entry, *id);
    // Push and pop must stay paired around Make. Make turns a loader's std::exception into none,
    // so a refused file still reaches the pop.
    state.loading.push_back(entry->address);
    std::optional<LoadedAsset> made = AssetRegistry::Make(load, std::move(*bytes), error);
    state.loading.pop_back();
    if (!made) {
        // Dependencies loaded before the failure each hold a count, which would otherwise keep
        // them loaded with no owner.
        for (auto& dependency : load.dependencies) dependency.Release();
        return {};
    }
    AssetRecord record;
    record.object = std::move(made->object);
    record.type = made->type;
    record.typeName = AssetRegistry::TypeName(made->type);
    // Counts the handle returned below. The record's own object pointer is not a live handle.
    record.live = 1;
    record.dependencies = std::move(load.dependencies);
    auto [it, inserted] = state.records.emplace(entry->address, std::move(record));
    AssetHandle handle = HandleOf(state, it->first, it->second);
    // The type test makes the static cast valid, since any kind's loader may call NoteAtlas. The
    // request comes after the record is stored, so a handler that loads this sprite again finds it
    // instead of loading it twice.
    if (!load.atlasTag.empty() && it->second.type == std::type_index(typeid(Sprite))) {
        RequestAtlas(state, std::static_pointer_cast<const Sprite>(it->second.object), load.atlasTag);
    }
    return handle;
}

AssetHandle CatalogueLoad::LoadDependency(const std::string& address, std::string& error) {
    AssetHandle handle = LoadCounted(state_, address, error);
    // The kept copy and the returned one share a ticket and are one count. The loader that asked
    // must not release its copy, or the dependency could be dropped while this asset is still
    // loaded.
    if (handle.IsValid()) dependencies.push_back(handle);
    return handle;
}

// ---- Built-in resources ----------------------------------------------------------------------

AssetCatalogue OpenEmbeddedBuiltins() {
    std::size_t count = 0;
    const EmbeddedFile* files = BuiltinFiles(count);
    // The lambda captures the table pointer and count by value because the file reader below keeps
    // a copy of it after this function returns. The search is linear and needs an exact path
    // match.
    auto find = [files, count](const std::string& path) -> const EmbeddedFile* {
        for (std::size_t i = 0; i < count; ++i) {
            if (path == files[i].path) return &files[i];
        }
        return nullptr;
    };
    const EmbeddedFile* manifest = find(kBuiltinManifest);
    // Starts from a catalogue without entries, so a missing or unreadable manifest still leaves a
    // usable one in which lookups find nothing.
    AssetCatalogue catalogue =
        AssetCatalogue::FromManifest("<built-in>", nlohmann::json{{"entries", nlohmann::json::array()}});
    if (manifest != nullptr) {
        try {
            auto text = reinterpret_cast<const char*>(manifest->bytes);
            catalogue = AssetCatalogue::FromManifest("<built-in>", nlohmann::json::parse(text, text + manifest->size));
        } catch (const nlohmann::json::exception& e) {
            Log::Error(std::string("[Assets] The built-in manifest is not a catalogue: ") + e.what());
        }
    }
    // Set after the manifest is read, because that assignment replaces the whole catalogue and
    // would discard a reader set earlier.
    catalogue.SetFileReader([find](const std::string& path) -> std::optional<std::string> {
        const EmbeddedFile* file = find(path);
        if (file == nullptr) return std::nullopt;
        // The size is passed explicitly, so binary files with zero bytes come through whole.
        return std::string(reinterpret_cast<const char*>(file->bytes), file->size);
    });
    return catalogue;
}

// Opens the built-ins on first use and keeps them: the embedded files by default, or the folder
// given to SetBuiltinFolder.
const AssetCatalogue& Builtins(AssetState& state) {
    if (!state.builtins) {
        if (state.builtinFolder.empty()) {
            state.builtins = OpenEmbeddedBuiltins();
        } else {
            state.builtins = AssetCatalogue::Open(state.builtinFolder, kBuiltinManifest);
            if (!state.builtins) {
                // An empty catalogue stands in for a folder that does not open, so the attempt is
                // not repeated at every lookup; SetBuiltinFolder clears it for a new try.
                state.builtins = AssetCatalogue::FromManifest(state.builtinFolder,
                                                              nlohmann::json{{"entries", nlohmann::json::array()}});
            }
        }
    }
    return *state.builtins;
}

class BuiltinLoad final : public AssetLoadContext {
public:
    BuiltinLoad(AssetState& state, const CatalogueEntry& entry) : state_(state), entry_(entry) {}
    const CatalogueEntry& Entry() const override { return entry_; }
    std::string Describe() const override { return "built-in " + entry_.address + " (" + entry_.path + ")"; }
    AssetHandle LoadDependency(const std::string& address, std::string& error) override;

private:
    AssetState& state_;
    const CatalogueEntry& entry_;
};

// Built-in handles get no ticket. The cache holds one reference to the object and callers hold
// theirs, so Release on a caller's handle leaves the cached object in place.
AssetHandle LoadBuiltinHandle(AssetState& state, std::string_view address, std::string& error) {
    if (auto cached = state.builtinCache.find(std::string(address)); cached != state.builtinCache.end()) {
        return cached->second;
    }
    const AssetCatalogue& builtins = Builtins(state);
    const CatalogueEntry* entry = builtins.Find(address);
    if (entry == nullptr) {
        error = "there is no built-in resource at this address";
        return {};
    }
    // Built-ins have their own list of loads in progress, separate from the catalogue's, so equal
    // addresses on the two sides are not mistaken for a cycle.
    if (std::find(state.builtinLoading.begin(), state.builtinLoading.end(), entry->address) !=
        state.builtinLoading.end()) {
        error = "it refers back to itself";
        return {};
    }
    std::optional<std::string> bytes = builtins.ReadFile(entry->path);
    if (!bytes) {
        error = "cannot read the built-in file " + entry->path;
        return {};
    }
    BuiltinLoad load(state, *entry);
    state.builtinLoading.push_back(entry->address);
    std::optional<LoadedAsset> made = AssetRegistry::Make(load, std::move(*bytes), error);
    state.builtinLoading.pop_back();
    // A failure is not cached; the next request reads the file again.
    if (!made) return {};
    AssetHandle handle(entry->address, std::move(made->object), made->type, AssetRegistry::TypeName(made->type));
    state.builtinCache.emplace(entry->address, handle);
    return handle;
}

AssetHandle BuiltinLoad::LoadDependency(const std::string& address, std::string& error) {
    // No list of dependencies is kept, unlike for catalogue loads: the cache holds the dependency,
    // and UnloadUnusedAssets leaves it there while the asset's object still refers to it.
    return LoadBuiltinHandle(state_, address, error);
}

// ---- Frame work ------------------------------------------------------------------------------

void PumpLoads(AssetState& state) {
    if (state.loads.empty() && state.locates.empty()) return;
    const std::uint64_t frame = Time::FrameCount();
    // Pending pairs hold the operation and the frame it was queued in. One queued in frame 10 is
    // not due in frame 10 but is in frame 11, so callers can attach callbacks first.
    auto due = [frame](const auto& pending) { return pending.second < frame; };
    std::vector<std::shared_ptr<AssetLoadOperation>> loads;
    for (auto& pending : state.loads) {
        if (due(pending)) loads.push_back(pending.first);
    }
    // Due operations are moved to a local list before any is finished. Finish runs callbacks, and
    // one that starts another load would otherwise change the vector being walked; its request
    // carries the current frame and waits for the next.
    std::erase_if(state.loads, due);
    std::vector<std::shared_ptr<LocationsOperation>> locates;
    for (auto& pending : state.locates) {
        if (due(pending)) locates.push_back(pending.first);
    }
    std::erase_if(state.locates, due);

    for (auto& op : locates) {
        auto location = engine::Assets::Locate(AssetOperationAccess::Address(*op));
        // An address that cannot be located leaves the list empty, and the operation still
        // succeeds.
        if (location) AssetOperationAccess::Locations(*op).push_back(std::move(*location));
        AssetOperationAccess::Finish(*op, AsyncOperationStatus::Succeeded);
    }
    for (auto& op : loads) {
        const std::string& address = AssetOperationAccess::Address(*op);
        std::type_index wanted = AssetOperationAccess::Wanted(*op);
        AssetHandle handle = engine::Assets::Load(address);
        // A wanted type of void accepts whatever was loaded.
        if (handle.IsValid() && wanted != std::type_index(typeid(void)) && handle.Type() != wanted) {
            std::string error = address + " is a " + handle.TypeName() + ", not a " + AssetRegistry::TypeName(wanted);
            Log::Error("[Assets] " + error);
            // The load was counted before its type was known to be wrong, so the count is given
            // back here; the failed operation holds no handle for its caller to release.
            handle.Release();
            AssetOperationAccess::Finish(*op, AsyncOperationStatus::Failed, error);
            continue;
        }
        if (!handle.IsValid()) {
            // Load has already logged the detailed reason, so the operation carries just a short
            // text.
            AssetOperationAccess::Finish(*op, AsyncOperationStatus::Failed, "cannot load " + address);
            continue;
        }
        // The handle is stored before Finish, whose callbacks may take the result at once.
        AssetOperationAccess::Handle(*op) = std::move(handle);
        AssetOperationAccess::Finish(*op, AsyncOperationStatus::Succeeded);
    }
}

// Registered as a plain function, so it finds the current state on every run and does nothing when
// there is none. Downloads advance after the loads and before the scene loads.
void Pump() {
    AssetState* state = EngineModules::Find<AssetState>();
    if (state == nullptr) return;
    PumpLoads(*state);
    // A null pointer means there is no download work hooked into this state.
    if (state->pumpDownloads != nullptr) state->pumpDownloads(*state);
    PumpSceneLoads(*state);
}

}  // namespace

AssetState::AssetState() : serial(NextSerial()) {
    // After the HTTP client's pump, so that replies of this frame are seen.
    EngineSystems::Register(SystemPhase::FrameStart, kModuleName, &Pump, 10);
}

// Ends pending operations as failed so that those waiting on them are resumed instead of left
// hanging. Each list is taken out before it is walked, since the callbacks run by Finish may queue
// new requests.
void AssetState::OnEngineTeardown() {
    auto pendingLoads = std::exchange(loads, {});
    for (auto& [op, frame] : pendingLoads) {
        AssetOperationAccess::Finish(*op, AsyncOperationStatus::Failed, "the engine stopped");
    }
    auto pendingLocates = std::exchange(locates, {});
    for (auto& [op, frame] : pendingLocates) {
        AssetOperationAccess::Finish(*op, AsyncOperationStatus::Failed, "the engine stopped");
    }
    if (stopDownloads != nullptr) stopDownloads(*this);
    StopSceneLoads(*this);
}

AssetState& GetAssetState() { return EngineModules::Get<AssetState>(); }

// Called by AssetHandle::Release, which sets the ticket's released flag first, so a ticket arrives
// here once however many copies are released.
void ReleaseTicket(HandleTicket& ticket) {
    AssetState* state = EngineModules::Find<AssetState>();
    // A handle may outlive its engine. Its ticket then names another serial, and the count of an
    // equal address in the current state must stay as it is.
    if (state == nullptr || state->serial != ticket.owner) return;
    auto found = state->records.find(ticket.address);
    if (found == state->records.end()) return;
    if (--found->second.live > 0) return;
    // Out of the map first: releasing the dependencies comes back here.
    std::vector<AssetHandle> dependencies = std::move(found->second.dependencies);
    // Erasing the record drops the catalogue's reference; the object itself lives on while someone
    // still holds a shared_ptr to it.
    state->records.erase(found);
    // If A refers to B and B was also loaded directly, B has live 2. Dropping A brings it to 1 and
    // B stays; without the direct load it would reach 0 and go the same way as A.
    for (auto& dependency : dependencies) dependency.Release();
}

// Gives the id a file is read by: the entry's path, or what the installed transform makes of it.
// On failure it returns none with the reason in error and leaves logging to the caller.
std::optional<std::string> ResolveId(AssetState& state, const CatalogueEntry& entry, std::string& error) {
    std::string id = entry.path;
    if (state.idTransform) {
        try {
            id = state.idTransform(LocationOf(entry, entry.path));
        } catch (const std::exception& e) {
            error = std::string("the id transform failed: ") + e.what();
            return std::nullopt;
        }
    }
    // The test comes after the transform, so a rewritten id must pass it as well as a plain path.
    // The result is joined to the catalogue or cache folder, and an absolute path would replace
    // that folder in the join.
    if (!AssetCatalogue::IsSafeRelativePath(id)) {
        error = "its location id \"" + id + "\" is refused: an absolute path or one with a \"..\" part";
        return std::nullopt;
    }
    return id;
}

// The id is passed separately because it may differ from entry.path once a transform has run.
ResourceLocation LocationOf(const CatalogueEntry& entry, std::string id) {
    return ResourceLocation{entry.address, entry.kind, entry.type, std::move(id), entry.remote, entry.size};
}

std::filesystem::path CacheRoot(AssetState& state) {
    return state.cacheFolder ? *state.cacheFolder
                             : std::filesystem::path(Application::PersistentDataPath()) / "AssetCache";
}

std::filesystem::path CachePath(AssetState& state, const std::string& id) {
    return CacheRoot(state) / std::filesystem::path(id);
}

namespace {

// The size and time that tell whether a file changed since it was hashed.
bool Stat(const std::filesystem::path& path, std::uintmax_t& size, std::filesystem::file_time_type& written) {
    // The error_code overloads report a missing or unreadable file as false instead of throwing.
    // The outputs are meaningful only when true is returned.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    size = std::filesystem::file_size(path, error);
    if (error) return false;
    written = std::filesystem::last_write_time(path, error);
    return !error;
}

}  // namespace

// True when the file has the entry's size and SHA-256. Hashing reads the whole file, so the result
// is remembered by path and reused while size and write time stay the same.
bool IsCached(AssetState& state, const std::filesystem::path& path, const CatalogueEntry& entry) {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    // The cheap size test comes first: a 40-byte part of a 100-byte file is refused without being
    // hashed.
    if (!Stat(path, size, written) || static_cast<std::int64_t>(size) != entry.size) return false;
    auto [it, fresh] = state.hashedFiles.try_emplace(path.string());
    HashedFile& hashed = it->second;
    // A fresh record has no hash yet, and a changed size or time makes the old one void; either
    // way the file is hashed again.
    if (fresh || hashed.size != size || hashed.written != written) {
        std::optional<std::string> sha256 = ContentHash::OfFile(path);
        if (!sha256) {
            // Removes the record so that no empty or outdated hash stays behind for a file that
            // could not be read.
            state.hashedFiles.erase(it);
            return false;
        }
        hashed = HashedFile{size, written, std::move(*sha256)};
    }
    return hashed.sha256 == entry.sha256;
}

// Stores a hash the caller already knows, sparing the next IsCached a full read. The file must be
// in its final place by then, because its size and time are read here and later compared.
void NoteHashed(AssetState& state, const std::filesystem::path& path, std::string sha256) {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    if (Stat(path, size, written)) state.hashedFiles[path.string()] = HashedFile{size, written, std::move(sha256)};
}

}  // namespace detail

using detail::AssetState;
using detail::GetAssetState;

// ---- Catalogue -------------------------------------------------------------------------------

bool Assets::OpenCatalogue(const std::filesystem::path& folder) {
    AssetState& state = GetAssetState();
    std::optional<AssetCatalogue> opened = AssetCatalogue::Open(folder);
    if (!opened) return false;
    // Replaced only after a successful open, so a failure leaves the previous catalogue in use.
    // Records of loaded assets are kept either way.
    state.catalogue = std::move(opened);
    return true;
}

void Assets::SetCatalogue(AssetCatalogue catalogue) { GetAssetState().catalogue = std::move(catalogue); }

// The pointer leads into the state, so it should not be kept across a change of catalogue.
const AssetCatalogue* Assets::Catalogue() {
    AssetState& state = GetAssetState();
    return state.catalogue ? &*state.catalogue : nullptr;
}

// Takes effect at the next lookup or load; assets that already have a record are not resolved
// again.
void Assets::SetInternalIdTransform(IdTransform transform) { GetAssetState().idTransform = std::move(transform); }

void Assets::SetRemote(std::string baseUrl, std::filesystem::path cacheFolder) {
    AssetState& state = GetAssetState();
    state.remoteUrl = std::move(baseUrl);
    state.cacheFolder = std::move(cacheFolder);
}

std::filesystem::path Assets::CacheFolder() { return detail::CacheRoot(GetAssetState()); }

void Assets::SetDownloadStallTimeout(double seconds) { GetAssetState().downloadStallTimeout = seconds; }

// Loads nothing. An unknown address gives none without a log, while an id that cannot be resolved
// is logged as an error.
std::optional<ResourceLocation> Assets::Locate(std::string_view address) {
    AssetState& state = GetAssetState();
    if (!state.catalogue) return std::nullopt;
    const CatalogueEntry* entry = state.catalogue->Find(address);
    if (entry == nullptr) return std::nullopt;
    std::string error;
    std::optional<std::string> id = detail::ResolveId(state, *entry, error);
    if (!id) {
        Log::Error("[Assets] " + entry->address + ": " + error);
        return std::nullopt;
    }
    return detail::LocationOf(*entry, std::move(*id));
}

std::optional<std::string> Assets::ContentKey(std::string_view address) {
    AssetState& state = GetAssetState();
    // Keys exist for local files read from the catalogue's folder; with a file reader in place, or
    // for a remote entry, there is none.
    if (!state.catalogue || state.catalogue->HasFileReader()) return std::nullopt;
    const CatalogueEntry* entry = state.catalogue->Find(address);
    if (entry == nullptr || entry->remote) return std::nullopt;
    std::string error;
    std::optional<std::string> id = detail::ResolveId(state, *entry, error);
    if (!id) return std::nullopt;
    // Built from the manifest stamp, the entry's size and the resolved id: stamp 7, size 120 and
    // id "a.txt" give "7:120:a.txt". The file itself is not read.
    return std::to_string(state.catalogue->ManifestStamp()) + ":" + std::to_string(entry->size) + ":" + *id;
}

std::shared_ptr<LocationsOperation> Assets::LocateAsync(std::string address) {
    AssetState& state = GetAssetState();
    auto op = std::make_shared<LocationsOperation>();
    AssetOperationAccess::Address(*op) = std::move(address);
    state.locates.emplace_back(op, Time::FrameCount());
    return op;
}

// ---- Loads and handles -----------------------------------------------------------------------

AssetHandle Assets::Load(std::string_view address) {
    AssetState& state = GetAssetState();
    std::string error;
    AssetHandle handle = detail::LoadCounted(state, address, error);
    // LoadCounted reports through error without logging, so a failed dependency reaches its asker
    // as text; the log line is written here.
    if (!handle.IsValid()) Log::Error("[Assets] Cannot load " + std::string(address) + ": " + error);
    return handle;
}

AssetHandle Assets::LoadTyped(std::string_view address, std::type_index type) {
    AssetHandle handle = Load(address);
    if (handle.IsValid() && handle.Type() != type) {
        LogWrongType(address, handle.TypeName(), AssetRegistry::TypeName(type));
        // The mismatch shows only after the load has counted a handle, so it is given back; if it
        // was the only one, the asset is dropped again.
        handle.Release();
        return {};
    }
    return handle;
}

void Assets::LogWrongType(std::string_view address, const std::string& held, const std::string& wanted) {
    Log::Error("[Assets] " + std::string(address) + " is a " + held + ", not a " + wanted);
}

std::shared_ptr<AssetLoadOperation> Assets::LoadAsync(std::string address) {
    return LoadAsyncTyped(std::move(address), std::type_index(typeid(void)));
}

std::shared_ptr<AssetLoadOperation> Assets::LoadAsyncTyped(std::string address, std::type_index type) {
    AssetState& state = GetAssetState();
    auto op = std::make_shared<AssetLoadOperation>();
    AssetOperationAccess::Address(*op) = std::move(address);
    AssetOperationAccess::Wanted(*op) = type;
    // Nothing is checked here. An unknown address or a wrong type shows up when PumpLoads
    // completes the operation.
    state.loads.emplace_back(op, Time::FrameCount());
    return op;
}

void Assets::Release(AssetHandle& handle) { handle.Release(); }

// Includes the handles that other loaded assets keep on this one as a dependency, not just those
// held by callers.
int Assets::LiveHandles(std::string_view address) {
    AssetState& state = GetAssetState();
    auto found = state.records.find(std::string(address));
    return found == state.records.end() ? 0 : found->second.live;
}

std::size_t Assets::LoadedCount() { return GetAssetState().records.size(); }

// ---- Built-in resources ----------------------------------------------------------------------

AssetHandle Assets::LoadBuiltin(std::string_view address) {
    AssetState& state = GetAssetState();
    std::string error;
    AssetHandle handle = detail::LoadBuiltinHandle(state, address, error);
    if (!handle.IsValid()) Log::Error("[Assets] Cannot load the built-in " + std::string(address) + ": " + error);
    return handle;
}

GameObject* Assets::InstantiateBuiltin(std::string_view address, GameObject* parent) {
    // The local pointer keeps the template alive for the whole instantiation, even if the cache
    // were cleared meanwhile.
    auto tpl = LoadBuiltin<ObjectTemplate>(address);
    if (tpl == nullptr) return nullptr;
    try {
        return &tpl->Instantiate(parent);
    } catch (const std::exception& e) {
        Log::Error("[Assets] Cannot instantiate the built-in " + std::string(address) + ": " + e.what());
        return nullptr;
    }
}

// Looks at the manifest entries only; the file behind one may still fail to load.
bool Assets::HasBuiltin(std::string_view address) { return detail::Builtins(GetAssetState()).Contains(address); }

void Assets::SetBuiltinFolder(const std::filesystem::path& folder) {
    AssetState& state = GetAssetState();
    state.builtinFolder = folder;
    // The new folder is opened at the next use. Handles already given out keep their objects,
    // since they hold references of their own.
    state.builtins.reset();
    state.builtinCache.clear();
}

std::size_t Assets::UnloadUnusedAssets() {
    AssetState& state = GetAssetState();
    std::size_t dropped = 0;
    // A template holds the assets it refers to: drop in rounds until nothing more goes.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = state.builtinCache.begin(); it != state.builtinCache.end();) {
            // A count of 1 means the cache is the sole holder. If template T holds sprite S, S
            // starts at 2 and T at 1: T goes first, S falls to 1 and goes later in the same round
            // or in the next. Weak pointers do not count as holders.
            if (it->second.UseCount() <= 1) {
                it = state.builtinCache.erase(it);
                ++dropped;
                changed = true;
            } else {
                ++it;
            }
        }
    }
    std::erase_if(state.atlases, [](const auto& bound) { return bound.second.expired(); });
    std::erase_if(state.packedSprites, [](const auto& packed) { return packed.second.sprite.expired(); });
    return dropped;
}

std::shared_ptr<const SpriteAtlas> Assets::AtlasOf(const SpritePtr& sprite) {
    if (sprite == nullptr) return nullptr;
    AssetState& state = GetAssetState();
    auto packed = state.packedSprites.find(sprite.get());
    // The map key is a bare address that a new sprite may reuse after the old one is destroyed.
    // Comparing the locked pointer shows whether the entry belongs to this very sprite.
    if (packed == state.packedSprites.end() || packed->second.sprite.lock() != sprite) return nullptr;
    auto bound = state.atlases.find(packed->second.tag);
    // Atlases are held weakly, so the result is null before one is bound and again after its last
    // owner lets go.
    return bound == state.atlases.end() ? nullptr : bound->second.lock();
}

// A request is made when a packed sprite is first loaded, so install the handler before that;
// sprites already loaded are not asked for again.
void Assets::SetAtlasRequestHandler(AtlasRequestHandler handler) { GetAssetState().atlasHandler = std::move(handler); }

}  // namespace engine
