// engine::Assets: the running engine's asset catalogue: shared and counted loads by address,
// asynchronous loads, remote content by label, scene loads and the built-in resources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetOperations.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ResourceLocation.h"
#include "engine/assets/SceneInstance.h"
#include "engine/core/Scene.h"
#include "engine/ui/Sprite.h"

namespace engine {

class GameObject;
class SpriteAtlas;

/// Static facade over per-engine state (the EngineModule "engine_assets.Assets": caches, live
/// handles, pending loads and downloads, made on first use and dropped with the engine). Every
/// call needs a running engine (std::logic_error otherwise). Main thread only.
///
/// Addresses resolve only through the open catalogue's entries (see AssetCatalogue.h). Each
/// entry's location id (its path) goes through the installed id transform before use, and the
/// result must again be a relative path without ".." parts, or the load or download is refused.
///
/// Loads are shared and counted: while an address has live handles its asset is loaded once
/// and every load gets the same object; each load adds one live handle, each release takes one
/// away, and the asset is dropped by the catalogue (together with the assets it refers to) when
/// the last handle goes. Errors are logged at error level with the address and give empty
/// handles or failed operations; nothing throws.
class Assets {
public:
    /// Rewrites a location id (a file path relative to its folder) before it is used.
    using IdTransform = std::function<std::string(const ResourceLocation& location)>;
    /// Asked for the atlas of a tag; answers by calling `provide` (at once or later).
    using AtlasRequestHandler = std::function<void(
        const std::string& tag, const std::function<void(const std::shared_ptr<const SpriteAtlas>&)>& provide)>;

    // ---- Catalogue ---------------------------------------------------------------------------

    /// Opens `<folder>/catalogue.json` as the catalogue. False (error logged) when it cannot be
    /// opened; the previous catalogue then stays. Assets already loaded stay loaded.
    static bool OpenCatalogue(const std::filesystem::path& folder);
    static void SetCatalogue(AssetCatalogue catalogue);
    /// None before a catalogue is open.
    static const AssetCatalogue* Catalogue();

    /// Installs the id transform (empty: ids are used as they are).
    static void SetInternalIdTransform(IdTransform transform);
    /// Where remote files are fetched from (`baseUrl` + id, "http://host/folder/") and kept
    /// (`cacheFolder`/id). Until set: no remote URL, and the folder "AssetCache" under
    /// Application::PersistentDataPath().
    static void SetRemote(std::string baseUrl, std::filesystem::path cacheFolder);
    static std::filesystem::path CacheFolder();
    /// Seconds a label download's file may go without receiving a byte before it fails (see
    /// HttpRequest::stallTimeout); 0, the start value, means no limit. Applies to files
    /// started afterwards.
    static void SetDownloadStallTimeout(double seconds);

    /// The location of an address; none (no log) when the catalogue does not list it or its
    /// transformed id is refused (logged).
    static std::optional<ResourceLocation> Locate(std::string_view address);
    /// A name for what the file of `address` holds, for caches of what is read from it: the
    /// same while the same manifest of the same folder is open, since the catalogue's own
    /// files are shipped and never change under it. None for a remote entry (a content update
    /// replaces it), a catalogue that reads through a file reader, or an unknown address.
    static std::optional<std::string> ContentKey(std::string_view address);
    /// The same, answered on a later frame.
    static std::shared_ptr<LocationsOperation> LocateAsync(std::string address);

    // ---- Loads and handles -------------------------------------------------------------------

    /// Blocking load of any type. A remote entry loads from the cache once downloaded.
    static AssetHandle Load(std::string_view address);
    /// Blocking load of a T: an asset of another type is refused (logged, no handle counted).
    template <class T>
    static AssetHandle Load(std::string_view address) {
        return LoadTyped(address, std::type_index(typeid(T)));
    }
    /// Asynchronous load of any type (preloading), completed on a later frame.
    static std::shared_ptr<AssetLoadOperation> LoadAsync(std::string address);
    template <class T>
    static std::shared_ptr<AssetLoadOperation> LoadAsync(std::string address) {
        return LoadAsyncTyped(std::move(address), std::type_index(typeid(T)));
    }
    /// Gives one live handle back (same as handle.Release()); an empty or released handle does
    /// nothing.
    static void Release(AssetHandle& handle);
    /// Live handles of `address` now; 0 when it is not loaded.
    static int LiveHandles(std::string_view address);
    /// Addresses with at least one live handle.
    static std::size_t LoadedCount();

    // ---- Remote content ----------------------------------------------------------------------

    /// Bytes still to download for the remote entries carrying any of `labels`: each entry once,
    /// counted when its cached file is missing or is not of the manifest's size and SHA-256. A
    /// cached file is hashed once per engine (a run), and again only when its size or time
    /// change; loads of remote entries take the same check.
    static std::int64_t GetDownloadSize(const std::vector<std::string>& labels);
    /// Downloads the missing files of `label`'s remote entries into the cache, one after
    /// another over the engine's HTTP client; a cached file that fails the check above is
    /// removed and fetched again. A file arrives under a temporary name and takes its final
    /// name only when complete, of the manifest's size and of its SHA-256. Nothing to download:
    /// done on the next frame.
    static std::shared_ptr<DownloadOperation> DownloadDependenciesAsync(std::string label);
    /// Removes the cached files of `label`'s remote entries; returns how many were removed.
    static std::size_t ClearDependencyCache(const std::string& label);

    // ---- Scenes ------------------------------------------------------------------------------

    /// Loads the scene file at `address` on a later frame, then has the engine load it
    /// (activated at once; Single mode replaces every object not kept with DontDestroyOnLoad).
    /// A file that does not load or read leaves the current scene as it is and fails the
    /// operation. After a successful Single load every earlier instance whose scene is gone is
    /// released.
    static std::shared_ptr<SceneInstanceOperation> LoadSceneAsync(std::string address,
                                                                  LoadSceneMode mode = LoadSceneMode::Single);
    /// Releases the instance's scene file and, when its scene is still loaded, unloads that
    /// scene (end of frame). False for an empty or released instance.
    static bool UnloadScene(SceneInstance& instance);
    /// Drops cached built-in resources that nothing else holds; returns how many went.
    static std::size_t UnloadUnusedAssets();

    // ---- Built-in resources ------------------------------------------------------------------

    /// Built-in resources are the templates (and other assets) shipped inside the program:
    /// their own manifest "builtin.json" in the same form as the catalogue's, with addresses
    /// such as "GUI/Canvas_MsgBox". They load without the catalogue and are cached until
    /// UnloadUnusedAssets; their handles are not counted. None (error logged) for an unknown
    /// address.
    static AssetHandle LoadBuiltin(std::string_view address);
    template <class T>
    static std::shared_ptr<T> LoadBuiltin(std::string_view address) {
        AssetHandle handle = LoadBuiltin(address);
        if (handle.IsValid() && !handle.Holds<T>()) {
            LogWrongType(address, handle.TypeName(), AssetRegistry::TypeName<T>());
            return nullptr;
        }
        return handle.Get<T>();
    }
    /// Instantiates the built-in template at `address` under `parent`; none (logged) when there
    /// is no such template.
    static GameObject* InstantiateBuiltin(std::string_view address, GameObject* parent = nullptr);
    static bool HasBuiltin(std::string_view address);
    /// Reads the built-in resources from `<folder>/builtin.json` instead of the copies compiled
    /// into the program (tools, tests); empty goes back to the compiled-in ones.
    static void SetBuiltinFolder(const std::filesystem::path& folder);

    // ---- Sprite atlases ----------------------------------------------------------------------

    /// Installs the handler asked for the atlas of a sprite's tag when such a sprite loads and
    /// no atlas is bound to the tag. The atlas it provides is bound to the tag while it lives.
    static void SetAtlasRequestHandler(AtlasRequestHandler handler);
    /// The atlas bound to the tag of a packed sprite loaded from the catalogue; none for any
    /// other sprite, or while no atlas is bound.
    static std::shared_ptr<const SpriteAtlas> AtlasOf(const SpritePtr& sprite);

private:
    static AssetHandle LoadTyped(std::string_view address, std::type_index type);
    static std::shared_ptr<AssetLoadOperation> LoadAsyncTyped(std::string address, std::type_index type);
    static void LogWrongType(std::string_view address, const std::string& held, const std::string& wanted);
};

}  // namespace engine
