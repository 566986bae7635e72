// The per-engine state behind engine::Assets (engine use only).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetOperations.h"
#include "engine/assets/Assets.h"
#include "engine/core/EngineModules.h"

namespace engine {

class HttpOperation;
class SceneAsset;
class SpriteAtlas;
struct Sprite;

/// Reaches the private parts of the operations for the code that runs them.
struct AssetOperationAccess {
    static void Finish(AssetOperation& op, AsyncOperationStatus status, std::string error = {}) {
        op.Finish(status, std::move(error));
    }
    static void Progress(AssetOperation& op, float progress) { op.ReportProgress(progress); }
    static std::string& Address(AssetLoadOperation& op) { return op.address_; }
    static std::type_index& Wanted(AssetLoadOperation& op) { return op.wanted_; }
    static AssetHandle& Handle(AssetLoadOperation& op) { return op.handle_; }
    static std::string& Address(LocationsOperation& op) { return op.address_; }
    static std::vector<ResourceLocation>& Locations(LocationsOperation& op) { return op.locations_; }
    static std::string& Label(DownloadOperation& op) { return op.label_; }
    static std::int64_t& Total(DownloadOperation& op) { return op.totalBytes_; }
    static std::vector<std::string>& Failed(DownloadOperation& op) { return op.failed_; }
    static std::string& Address(SceneInstanceOperation& op) { return op.address_; }
    static SceneInstance& Instance(SceneInstanceOperation& op) { return op.instance_; }
};

namespace detail {

/// One loaded catalogue address.
struct AssetRecord {
    std::shared_ptr<void> object;
    std::type_index type{typeid(void)};
    std::string typeName;
    int live = 0;
    /// The assets it refers to, released with it.
    std::vector<AssetHandle> dependencies;
};

/// A loaded sprite whose file names an atlas.
struct PackedSprite {
    std::weak_ptr<const Sprite> sprite;
    std::string tag;
};

/// One remote file of a label download.
struct DownloadFile {
    std::string address;
    std::string id;
    std::int64_t size = 0;
    std::string sha256;
    std::filesystem::path final;
    std::filesystem::path temporary;
};

struct DownloadJob {
    std::shared_ptr<DownloadOperation> op;
    std::vector<DownloadFile> files;
    std::size_t next = 0;
    std::shared_ptr<HttpOperation> http;
    std::int64_t finishedBytes = 0;
    float progress = 0.0f;
    std::uint64_t startFrame = 0;
    bool running = false;
};

/// A cached file as it was hashed this run: hashed again only once its size or time changes.
struct HashedFile {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    std::string sha256;
};

struct PendingSceneLoad {
    std::shared_ptr<SceneInstanceOperation> op;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::uint64_t startFrame = 0;
};

/// A scene handed to the engine to build: the scene source gives it out once.
struct PreparedScene {
    std::string name;
    std::shared_ptr<const SceneAsset> asset;
};

struct AssetState final : EngineModule {
    static constexpr const char* kModuleName = "engine_assets.Assets";

    AssetState();
    void OnEngineTeardown() override;

    std::uint64_t serial = 0;
    std::optional<AssetCatalogue> catalogue;
    engine::Assets::IdTransform idTransform;
    std::string remoteUrl;
    std::optional<std::filesystem::path> cacheFolder;
    double downloadStallTimeout = 0.0;
    /// Cached remote files by path, each hashed once per run (per engine).
    std::unordered_map<std::string, HashedFile> hashedFiles;

    std::unordered_map<std::string, AssetRecord> records;
    std::vector<std::string> loading;  // addresses being read, innermost last

    std::vector<std::pair<std::shared_ptr<AssetLoadOperation>, std::uint64_t>> loads;
    std::vector<std::pair<std::shared_ptr<LocationsOperation>, std::uint64_t>> locates;
    std::vector<std::shared_ptr<DownloadJob>> downloads;
    /// `PumpDownloads` and `StopDownloads`, set by the first download: the frame and teardown
    /// reach the downloads through these, so a program that only loads does not link HTTP.
    void (*pumpDownloads)(AssetState&) = nullptr;
    void (*stopDownloads)(AssetState&) = nullptr;
    std::vector<PendingSceneLoad> sceneLoads;
    /// Scene loads handed to the engine and not completed yet.
    std::vector<std::shared_ptr<SceneInstanceOperation>> sceneLoadsInEngine;

    std::optional<PreparedScene> preparedScene;
    bool sceneSourceInstalled = false;
    /// Scene instances handed out, to release those whose scene a Single load replaced.
    std::vector<std::pair<int, AssetHandle>> sceneInstances;

    std::optional<AssetCatalogue> builtins;
    std::filesystem::path builtinFolder;
    std::unordered_map<std::string, AssetHandle> builtinCache;
    std::vector<std::string> builtinLoading;

    engine::Assets::AtlasRequestHandler atlasHandler;
    std::map<std::string, std::weak_ptr<const SpriteAtlas>, std::less<>> atlases;
    std::unordered_map<const Sprite*, PackedSprite> packedSprites;
};

/// The running engine's state (made now when it has none); std::logic_error without an engine.
AssetState& GetAssetState();

/// The transformed location id of `entry`; none, with `error` set, when the transform fails or
/// gives a path that is absolute or has a ".." part.
std::optional<std::string> ResolveId(AssetState& state, const CatalogueEntry& entry, std::string& error);
ResourceLocation LocationOf(const CatalogueEntry& entry, std::string id);
/// The cache folder, and the cache file of a remote id.
std::filesystem::path CacheRoot(AssetState& state);
std::filesystem::path CachePath(AssetState& state, const std::string& id);
/// True when the cache holds the file of a remote entry at `path`: of its size and its SHA-256.
/// The file is hashed on the first look this run, and again only when its size or time change.
bool IsCached(AssetState& state, const std::filesystem::path& path, const CatalogueEntry& entry);
/// Notes the hash of a file just put at `path` (it need not be read again this run).
void NoteHashed(AssetState& state, const std::filesystem::path& path, std::string sha256);

/// Frame work of the label downloads and the scene loads (AssetDownloads.cpp, AssetScenes.cpp).
void PumpDownloads(AssetState& state);
void PumpSceneLoads(AssetState& state);
void StopDownloads(AssetState& state);
void StopSceneLoads(AssetState& state);

}  // namespace detail
}  // namespace engine
