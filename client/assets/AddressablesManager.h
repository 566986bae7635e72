// The client's gateway to the asset catalogue: loads by address, cached by key.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/MonoSingleton.h"
#include "core/PrintLog.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetRegistry.h"

namespace plumvale {

/// The one asset loader of the process (`Instance()`, a component manager kept across scene
/// loads). It keeps one load handle per key in `dic_cache`; the cache owns the loaded assets
/// and is the only place that releases them: `Release`, `ReleaseAllCachedHandles`, a change of
/// the catalogue folder, and the loader's own destruction. A scene change by itself releases
/// nothing: the loader and its cache survive it. A returned `std::shared_ptr` is for the moment
/// of use: holders that keep an asset for longer keep a `std::weak_ptr` and load again once it
/// has expired. Main thread only.
class AddressablesManager : public MonoSingleton<AddressablesManager> {
public:
    /// Where the catalogue folder is (a folder with "catalogue.json"); "catalogue" relative
    /// to the working directory until set (and after a test reset). Changing it releases every
    /// cached handle (at the loader's next call); the new catalogue is opened on the next load.
    static void SetCatalogueFolder(const std::filesystem::path& folder);
    static std::filesystem::path CatalogueFolder();

    /// Blocking load of the asset at `key` as a T. A cached key gives its cached asset; a key
    /// cached or stored as another type is an error (logged, none). Otherwise the asset is
    /// loaded, its handle cached under the key and the asset returned. A key the catalogue
    /// does not list logs an error ending with the key, "//" and T's name, and gives none.
    template <typename T>
    std::shared_ptr<T> LoadAsset(const std::string& key) {
        SyncFolderSetting();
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
        engine::AssetHandle handle = catalogue_->Load(key);
        if (!handle.IsValid()) return nullptr;  // the catalogue has logged why
        std::shared_ptr<T> asset = handle.template Get<T>();
        if (asset == nullptr) {
            LogTypeMismatch(key, handle.TypeName(), engine::AssetRegistry::TypeName<T>());
            return nullptr;
        }
        dic_cache.emplace(key, std::move(handle));
        return asset;
    }

    /// True when the catalogue lists `key` (of any type).
    bool CheckVaildKey(const std::string& key);

    /// The cached asset of `key` as a T; none when it is not cached or is another type.
    template <typename T>
    std::shared_ptr<T> Check_Cache(const std::string& key) {
        SyncFolderSetting();
        auto cached = dic_cache.find(key);
        return cached == dic_cache.end() ? nullptr : cached->second.template Get<T>();
    }
    bool IsCached(const std::string& key) {
        SyncFolderSetting();
        return dic_cache.count(key) != 0;
    }

    /// Releases the handle of `key`, when cached, and forgets it.
    void Release(const std::string& key);
    /// Releases every cached handle and empties the cache. Only its callers release: no scene
    /// change calls it.
    void ReleaseAllCachedHandles();

    AddressablesManager() = default;

private:
    // Drops the cache and the open catalogue when the folder setting has changed.
    void SyncFolderSetting();
    bool EnsureCatalogue();
    static void LogTypeMismatch(const std::string& key, const std::string& held, const std::string& asked);

    std::unordered_map<std::string, engine::AssetHandle> dic_cache;
    std::optional<engine::AssetCatalogue> catalogue_;
    std::filesystem::path openedFolder_;
    bool openFailed_ = false;
};

}  // namespace plumvale
