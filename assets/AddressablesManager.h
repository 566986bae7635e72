// The client's gateway to the asset catalogue: loads by address cached by key, preloads, scene
// changes, content labels, and the image and skeleton shortcuts of the screens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/AssetLoaderHooks.h"
#include "core/MonoSingleton.h"
#include "core/PrintLog.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetOperations.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ResourceLocation.h"
#include "engine/assets/SceneInstance.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class SkeletonGraphic;
class SkeletonRenderer;
class SpriteRenderer;
}  // namespace engine

namespace plumvale {

/// The one asset loader of the process (`Instance()`, a component manager kept across scene
/// loads). It keeps one counted load handle (engine::Assets) per key in `dic_cache`; the cache
/// owns them and is the only place that releases them: `Release`, `ReleaseAllCachedHandles`, a
/// scene change through `LoadScene` after the first, and a change of the catalogue folder. A
/// returned `std::shared_ptr` is for the moment of use: holders that keep an asset for longer
/// keep a `std::weak_ptr` and load again once it has expired. Main thread only.
class AddressablesManager : public MonoSingleton<AddressablesManager> {
public:
    /// Where the catalogue folder is (a folder with "catalogue.json"); "catalogue" relative
    /// to the working directory until set (and after a test reset). The loader opens it as the
    /// engine's catalogue on its next call; changing it releases every cached handle then.
    static void SetCatalogueFolder(const std::filesystem::path& folder);
    static std::filesystem::path CatalogueFolder();

    /// Installs the location-id rewrite ("^BADGE^" becomes "release") and the sprite-atlas
    /// handler (an atlas tag is loaded as the address of a sprite atlas).
    void Init() override;
    /// The rewrite: every "^BADGE^" in the location's id replaced by "release".
    static std::string TransformFunc(const engine::ResourceLocation& location);
    /// Answers an atlas request at once with the atlas loaded (and cached) at address `tag`.
    void SpriteAtlasManager_atlasRequested(
        const std::string& tag, const std::function<void(const std::shared_ptr<const engine::SpriteAtlas>&)>& provide);

    // ---- Loads -------------------------------------------------------------------------------

    /// Blocking load of the asset at `key` as a T. A cached key gives its cached asset; a key
    /// cached or stored as another type is an error (logged, none). Otherwise the asset is
    /// loaded, its handle cached under the key and the asset returned. A key the catalogue
    /// does not list logs an error ending with the key, "//" and T's name, and gives none.
    template <typename T>
    std::shared_ptr<T> LoadAsset(const std::string& key) {
        SyncCatalogue();
        if (auto cached = dic_cache.find(key); cached != dic_cache.end()) {
            if (auto asset = cached->second.template Get<T>()) return asset;
            LogTypeMismatch(key, cached->second.TypeName(), engine::AssetRegistry::TypeName<T>());
            return nullptr;
        }
        if (!CheckVaildKey(key)) {
            PrintLog::LogError("[AddressablesManager] No asset for key : " + key + "//" +
                               engine::AssetRegistry::TypeName<T>());
            return nullptr;
        }
        engine::AssetHandle handle = engine::Assets::Load<T>(key);
        if (!handle.IsValid()) return nullptr;  // the catalogue has logged why
        std::shared_ptr<T> asset = handle.template Get<T>();
        dic_cache.emplace(key, std::move(handle));
        return asset;
    }

    /// True when the catalogue has a location for `key` (of any type).
    bool CheckVaildKey(const std::string& key);

    /// The cached asset of `key` as a T; none when it is not cached or is another type.
    template <typename T>
    std::shared_ptr<T> Check_Cache(const std::string& key) {
        SyncCatalogue();
        auto cached = dic_cache.find(key);
        return cached == dic_cache.end() ? nullptr : cached->second.template Get<T>();
    }
    bool IsCached(const std::string& key) {
        SyncCatalogue();
        return dic_cache.count(key) != 0;
    }
    std::size_t CachedCount() const { return dic_cache.size(); }

    /// Releases the handle of `key`, when cached, and forgets it.
    void Release(const std::string& key);
    /// Releases every cached handle and empties the cache.
    void ReleaseAllCachedHandles();

    /// Instantiates a copy of the object template at `key` (loaded and cached) under `parent`;
    /// none, with an error naming the key, when there is no such template.
    engine::GameObject* Instantiate(const std::string& key, engine::GameObject* parent = nullptr);

    /// Loads `keys` over the next frames without blocking, as T (any type for void), caching
    /// each handle under its key. A cached key counts at once; a key the catalogue does not
    /// know logs an error ending with the key and counts as done; a load that fails counts as
    /// done uncached. `onCompleted` (may be empty) runs once, on the first frame on which every
    /// key has counted. The keys must be distinct. The routine belongs to the loader.
    template <typename T = void>
    void PreLoadAssetsAsync(std::vector<std::string> keys, std::function<void()> onCompleted) {
        StartPreload(std::move(keys), std::move(onCompleted), [](std::string key) {
            if constexpr (std::is_void_v<T>) {
                return engine::Assets::LoadAsync(std::move(key));
            } else {
                return engine::Assets::LoadAsync<T>(std::move(key));
            }
        });
    }

    // ---- Scenes ------------------------------------------------------------------------------

    /// Starts loading the scene at `key` in place of every open scene and gives the operation
    /// to wait on; none, and nothing else, for a key the catalogue does not know. With
    /// `loadscreen` an overlay ticket is held until the load has finished, on success or
    /// failure. After a successful load (the new scene active) the scene the previous
    /// `LoadScene` brought is released, unused assets are unloaded and every cached handle is
    /// released; the first change, from a scene not loaded here, releases nothing. A failed
    /// load keeps the current scene and the cache, and is logged.
    std::shared_ptr<engine::SceneInstanceOperation> LoadScene(const std::string& key, bool loadscreen = true);
    /// The scene the last successful `LoadScene` brought (empty before one).
    const engine::SceneInstance& PreviousSceneInstance() const { return prevSceneInstance; }

    // ---- Content labels ----------------------------------------------------------------------

    /// Bytes still to download for `labels` (blocking).
    std::int64_t CheckUpdate(const std::vector<std::string>& labels);
    /// Downloads the labels one after another in a routine of the loader, reporting the overall
    /// progress (0..1) every 0.01 s while a label downloads, once when it has finished, and 1
    /// at the end (at once with no labels). Download failures are not reported.
    void ProcUpdate(std::vector<std::string> labels, std::function<void(float)> onProcUpdate);

    // ---- Screens' shortcuts ------------------------------------------------------------------

    /// The renderer's sprite becomes the sprite at `key` (none when missing).
    void LoadAsset_Sprite(const std::string& key, engine::SpriteRenderer& target);
    /// Shows the sprite at `key` on `target`; nothing when it is missing or already shown. With
    /// `tween` the image turns transparent white and fades in over 0.25 s.
    void LoadAsset_Image(const std::string& key, engine::Image& target, bool tween);
    /// Like LoadAsset_Image, always setting the sprite and sizing the image to it. With `tween`
    /// the image first turns transparent white, and stays so when the sprite is missing.
    void LoadAsset_NativeSizeImage(const std::string& key, engine::Image& target, bool tween);
    /// Gives `spine` the skeleton at `path`: default mix `defaultMix` seconds, skin `skinName`
    /// ("Star1" when empty), the shared tint-black materials, `animation` looping on the track,
    /// set-up pose. With `tween` it fades in from transparent white over 0.5 s, else it shows
    /// opaque white. A missing skeleton stops after the graphic's old data has been cleared.
    void LoadAsset_SkeletonData(const std::string& path, engine::SkeletonGraphic& spine, const std::string& skinName,
                                const std::string& animation, float defaultMix, bool tween);
    /// The scene form: the same without animation, colour and fade, with tint-black on.
    void LoadAsset_SkeletonData(const std::string& path, engine::SkeletonRenderer& spine, const std::string& skinName,
                                float defaultMix);

    AddressablesManager() = default;

private:
    using LoadStarter = std::function<std::shared_ptr<engine::AssetLoadOperation>(std::string)>;
    void StartPreload(std::vector<std::string> keys, std::function<void()> onCompleted, LoadStarter load);
    engine::Routine PreloadRoutine(std::vector<std::string> keys, std::function<void()> onCompleted, LoadStarter load);
    engine::Routine UpdateRoutine(std::vector<std::string> labels, std::function<void(float)> onProcUpdate);
    void OnSceneLoaded(engine::SceneInstanceOperation& op);
    // Opens the folder setting as the engine's catalogue when it is not the one opened last,
    // dropping the cache of the old one.
    void SyncCatalogue();
    static void LogTypeMismatch(const std::string& key, const std::string& held, const std::string& asked);

    std::unordered_map<std::string, engine::AssetHandle> dic_cache;
    engine::SceneInstance prevSceneInstance;
    std::filesystem::path openedFolder_;
    bool opened_ = false;
    bool openFailed_ = false;
};

}  // namespace plumvale
