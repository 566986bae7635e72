// The asset loader's catalogue access and cache release.
#include "client/assets/AddressablesManager.h"

#include "core/SingletonRegistry.h"

namespace plumvale {
namespace {

std::filesystem::path& FolderSetting() {
    static std::filesystem::path folder = "catalogue";
    return folder;
}

std::unique_ptr<AddressablesManager>& Slot() {
    static std::unique_ptr<AddressablesManager> instance;
    return instance;
}

}  // namespace

AddressablesManager* AddressablesManager::Instance() {
    auto& slot = Slot();
    if (!slot) {
        SingletonRegistry::Register(&AddressablesManager::ResetForTests);
        slot.reset(new AddressablesManager());
    }
    return slot.get();
}

void AddressablesManager::ResetForTests() {
    Slot().reset();
    FolderSetting() = "catalogue";
}

void AddressablesManager::SetCatalogueFolder(const std::filesystem::path& folder) {
    FolderSetting() = folder;
    if (auto& slot = Slot()) {
        slot->ReleaseAllCachedHandles();
        slot->catalogue_.reset();
        slot->openFailed_ = false;
    }
}

std::filesystem::path AddressablesManager::CatalogueFolder() { return FolderSetting(); }

bool AddressablesManager::EnsureCatalogue() {
    if (catalogue_ && openedFolder_ == FolderSetting()) return true;
    if (openFailed_ && openedFolder_ == FolderSetting()) return false;
    openedFolder_ = FolderSetting();
    catalogue_ = engine::AssetCatalogue::Open(openedFolder_);
    openFailed_ = !catalogue_.has_value();
    return catalogue_.has_value();
}

bool AddressablesManager::CheckVaildKey(const std::string& key) {
    return EnsureCatalogue() && catalogue_->Contains(key);
}

void AddressablesManager::Release(const std::string& key) {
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
