// The asset loader's catalogue access and cache release.
#include "client/assets/AddressablesManager.h"

#include "core/SingletonRegistry.h"

namespace plumvale {
namespace {

// Opens the asset catalogue when first needed and releases cached handles. Key lookups go through
// SyncFolderSetting first, so a changed folder takes effect at the loader's next call, which drops
// the old folder's handles before anything is served from them. Opening is tried once per folder:
// a failure is remembered until the setting changes.
std::filesystem::path& FolderSetting() {
    static std::filesystem::path folder = [] {
        // Registered once, on first use, so that a registry reset puts the default folder back.
        SingletonRegistry::Register([] { FolderSetting() = "catalogue"; });
        return std::filesystem::path("catalogue");
    }();
    return folder;
}

}  // namespace

void AddressablesManager::SetCatalogueFolder(const std::filesystem::path& folder) { FolderSetting() = folder; }

std::filesystem::path AddressablesManager::CatalogueFolder() { return FolderSetting(); }

void AddressablesManager::SyncFolderSetting() {
    if (openedFolder_ == FolderSetting()) return;
    ReleaseAllCachedHandles();
    catalogue_.reset();
    openFailed_ = false;
    openedFolder_ = FolderSetting();
}

bool AddressablesManager::EnsureCatalogue() {
    SyncFolderSetting();
    if (catalogue_) return true;
    if (openFailed_) return false;
    catalogue_ = engine::AssetCatalogue::Open(openedFolder_);
    openFailed_ = !catalogue_.has_value();
    return catalogue_.has_value();
}

bool AddressablesManager::CheckVaildKey(const std::string& key) {
    return EnsureCatalogue() && catalogue_->Contains(key);
}

void AddressablesManager::Release(const std::string& key) {
    // After a folder change this has already emptied the cache, so the find below misses and
    // nothing is released twice.
    SyncFolderSetting();
    auto cached = dic_cache.find(key);
    if (cached == dic_cache.end()) return;
    cached->second.Release();
    dic_cache.erase(cached);
}

void AddressablesManager::ReleaseAllCachedHandles() {
    for (auto& [key, handle] : dic_cache) handle.Release();
    dic_cache.clear();
}

void AddressablesManager::LogTypeMismatch(const std::string& key, const std::string& held, const std::string& asked) {
    PrintLog::LogError("[AddressablesManager] Asset " + key + " is a " + held + ", not a " + asked);
}

}  // namespace plumvale
