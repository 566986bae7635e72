// The asset loader: catalogue access, the cache and its release, preloads, scene changes and
// content labels.
#include "assets/AddressablesManager.h"

#include <memory>
#include <utility>

#include "core/SingletonRegistry.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Ref.h"
#include "engine/core/Wait.h"

namespace plumvale {
namespace {

// Ties the life of every cached handle to the catalogue folder and the current scene. Naming a
// folder only records it in a process-wide setting; the loader compares that setting with the
// folder it opened last when it is next used, and drops the old cache on a change. Preloads and
// scene loads finish in callbacks that may outlive the loader, so they reach it through a `Ref`
// and test it before touching its state.
constexpr const char* kDefaultFolder = "catalogue";

// `set` tells a folder named by a caller from the default, even when both paths are equal;
// `SyncCatalogue` adopts an already open engine catalogue only while it is false.
struct FolderState {
    std::filesystem::path folder = kDefaultFolder;
    bool set = false;
};

FolderState& FolderSetting() {
    static FolderState state = [] {
        // Registered once, during the first call. The reset calls `FolderSetting` itself, so it
        // must not run until this initialisation has finished: re-entering a static's initialiser
        // is undefined.
        SingletonRegistry::Register([] { FolderSetting() = FolderState{}; });
        return FolderState{};
    }();
    return state;
}

}  // namespace

// Opens and releases nothing itself; handles from the old folder stay cached until the next call
// that syncs.
void AddressablesManager::SetCatalogueFolder(const std::filesystem::path& folder) {
    FolderSetting() = FolderState{folder, true};
}

std::filesystem::path AddressablesManager::CatalogueFolder() { return FolderSetting().folder; }

void AddressablesManager::Init() {
    engine::Assets::SetInternalIdTransform(&AddressablesManager::TransformFunc);
    engine::Ref<AddressablesManager> self(*this);
    // The handler captures a `Ref` instead of `this` because the engine may keep it longer than
    // the loader lives; a request after that gets no answer.
    engine::Assets::SetAtlasRequestHandler([self](const std::string& tag, const auto& provide) {
        if (AddressablesManager* loader = self.Get()) loader->SpriteAtlasManager_atlasRequested(tag, provide);
    });
}

std::string AddressablesManager::TransformFunc(const engine::ResourceLocation& location) {
    static constexpr std::string_view kBadge = "^BADGE^";
    static constexpr std::string_view kRelease = "release";
    std::string id = location.internalId;
    // The search resumes behind the inserted text, so a replacement is not scanned again. In
    // "ui/^BADGE^/a" the mark is found at 3, the id becomes "ui/release/a" and the search goes on
    // from 10.
    for (auto at = id.find(kBadge); at != std::string::npos; at = id.find(kBadge, at + kRelease.size())) {
        id.replace(at, kBadge.size(), kRelease);
    }
    return id;
}

void AddressablesManager::SpriteAtlasManager_atlasRequested(
    const std::string& tag, const std::function<void(const std::shared_ptr<const engine::SpriteAtlas>&)>& provide) {
    // A failed load still answers the request, with a null atlas.
    provide(LoadAsset<engine::SpriteAtlas>(tag));
}

void AddressablesManager::SyncCatalogue() {
    const FolderState& setting = FolderSetting();
    // A failed open also counts as opened, so the same folder is not tried again until the setting
    // changes.
    if (opened_ && openedFolder_ == setting.folder) return;
    // Cached handles belong to the old catalogue and would otherwise answer for equal keys in the
    // new one.
    if (opened_) ReleaseAllCachedHandles();
    opened_ = true;
    openedFolder_ = setting.folder;
    // A catalogue the engine already has open serves while no folder has been named.
    if (!setting.set && engine::Assets::Catalogue() != nullptr) {
        openFailed_ = false;
        return;
    }
    openFailed_ = !engine::Assets::OpenCatalogue(openedFolder_);
}

bool AddressablesManager::CheckVaildKey(const std::string& key) {
    SyncCatalogue();
    // After a failed open every key is invalid, without asking the engine.
    return !openFailed_ && engine::Assets::Locate(key).has_value();
}

void AddressablesManager::Release(const std::string& key) {
    SyncCatalogue();
    auto cached = dic_cache.find(key);
    if (cached == dic_cache.end()) return;
    // The handle leaves the map before it is released, so code that runs during the release
    // already finds the key uncached.
    engine::AssetHandle handle = std::move(cached->second);
    dic_cache.erase(cached);
    engine::Assets::Release(handle);
}

void AddressablesManager::ReleaseAllCachedHandles() {
    // Out of the map first: a released asset's holders may load again.
    auto handles = std::exchange(dic_cache, {});
    for (auto& [key, handle] : handles) engine::Assets::Release(handle);
}

void AddressablesManager::LogTypeMismatch(const std::string& key, const std::string& held, const std::string& asked) {
    PrintLog::LogError("[AddressablesManager] Asset " + key + " is a " + held + ", not a " + asked);
}

engine::GameObject* AddressablesManager::Instantiate(const std::string& key, engine::GameObject* parent) {
    // Checked ahead of `LoadAsset`, which would log its own message for an unknown key.
    if (!CheckVaildKey(key)) {
        PrintLog::LogError("[AddressablesManager] Instantiate failed, no asset for key : " + key);
        return nullptr;
    }
    auto tpl = LoadAsset<engine::ObjectTemplate>(key);
    if (tpl == nullptr) return nullptr;
    try {
        return &tpl->Instantiate(parent);
    } catch (const std::exception& e) {
        PrintLog::LogError("[AddressablesManager] Cannot instantiate " + key + ": " + e.what());
        return nullptr;
    }
}

// ---- Preloads --------------------------------------------------------------------------------

void AddressablesManager::StartPreload(std::vector<std::string> keys, std::function<void()> onCompleted,
                                       LoadStarter load) {
    // The routine reads `dic_cache` directly, so the sync has to come first; otherwise keys from a
    // previous folder could count as loaded.
    SyncCatalogue();
    StartRoutine(PreloadRoutine(std::move(keys), std::move(onCompleted), std::move(load)));
}

// Each key raises `finished` once, by one of three ways: already cached, not located, or load
// completed, well or badly. With one key of each kind the count reaches 3 and the wait ends. The
// parameters are taken by value because the routine uses them after it has been suspended.
engine::Routine AddressablesManager::PreloadRoutine(std::vector<std::string> keys, std::function<void()> onCompleted,
                                                    LoadStarter load) {
    // Shared with the callbacks, which may run after this routine has gone.
    auto finished = std::make_shared<std::size_t>(0);
    engine::Ref<AddressablesManager> self(*this);
    for (const std::string& key : keys) {
        if (dic_cache.count(key) != 0) {
            ++*finished;
            continue;
        }
        auto lookup = engine::Assets::LocateAsync(key);
        lookup->AddCompletedCallback([self, key, finished, load](engine::AsyncOperation& done) {
            auto& located = static_cast<engine::LocationsOperation&>(done);
            if (located.Locations().empty()) {
                PrintLog::LogError("[AddressablesManager] PreLoad failed, no asset for key : " + key);
                ++*finished;
                return;
            }
            auto loading = load(key);
            loading->AddCompletedCallback([self, key, finished](engine::AsyncOperation& loaded) {
                engine::AssetHandle handle = std::move(static_cast<engine::AssetLoadOperation&>(loaded).Handle());
                // Counted before the result is looked at, so a failed load cannot hold up
                // `onCompleted`.
                ++*finished;
                AddressablesManager* loader = self.Get();
                // A failed load is not cached; a key cached meanwhile keeps its one handle.
                if (loader == nullptr || !handle.IsValid() || loader->dic_cache.count(key) != 0) {
                    engine::Assets::Release(handle);
                    return;
                }
                loader->dic_cache.emplace(key, std::move(handle));
            });
        });
    }
    while (*finished < keys.size()) co_await engine::WaitForNextFrame();
    if (onCompleted) onCompleted();
}

// ---- Scenes ----------------------------------------------------------------------------------

std::shared_ptr<engine::SceneInstanceOperation> AddressablesManager::LoadScene(const std::string& key,
                                                                               bool loadscreen) {
    // Leaves before a ticket is issued, so an unknown key never raises the overlay.
    if (!CheckVaildKey(key)) return nullptr;
    auto ticket = std::make_shared<LoadScreenTicket>();
    if (loadscreen) *ticket = LoadScreenTicket::Issue();
    auto op = engine::Assets::LoadSceneAsync(key, engine::LoadSceneMode::Single);
    engine::Ref<AddressablesManager> self(*this);
    // The ticket goes back when this callback has run, or with the operation if it never does.
    op->AddCompletedCallback([self, ticket, key](engine::AsyncOperation& done) {
        auto& scene = static_cast<engine::SceneInstanceOperation&>(done);
        if (scene.Succeeded()) {
            if (AddressablesManager* loader = self.Get()) loader->OnSceneLoaded(scene);
        } else {
            PrintLog::LogError("[AddressablesManager] Scene load failed : " + key + " (" + scene.Error() + ")");
        }
        // Reached on success and failure alike, and after `OnSceneLoaded`, so the overlay's ticket
        // is held while the previous scene is released.
        ticket->Return();
    });
    return op;
}

void AddressablesManager::OnSceneLoaded(engine::SceneInstanceOperation& op) {
    // Loading A and then B: for A the address is empty and nothing is released; for B, scene A is
    // unloaded and the cache emptied.
    if (!prevSceneInstance.address.empty()) {
        PrintLog::Log("[AddressablesManager] Release previous scene : " + prevSceneInstance.address);
        engine::Assets::UnloadScene(prevSceneInstance);
        engine::Assets::UnloadUnusedAssets();
        ReleaseAllCachedHandles();
    }
    // Stored last, since the steps above still need the old instance to unload it.
    prevSceneInstance = op.Instance();
}

}  // namespace plumvale
