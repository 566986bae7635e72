// engine::Assets scene loads: the scene file first, then the engine's load; instances and
// their release.
#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/detail/AssetState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Loads scenes in two stages: the scene file as a counted asset, then the engine's own load of a
// scene by name. LoadSceneAsync queues a request, PumpSceneLoads starts it on a later frame, and
// Start parks the file in preparedScene for the scene source to pick up while the engine takes the
// load. The completion callback fills the operation's instance and keeps a handle in
// sceneInstances. That count goes back when UnloadScene is called or when a Single load replaces
// the scene.
Scene* SceneInstance::GetScene() const {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr || sceneHandle == 0) return nullptr;
    for (Scene* scene : engine->LoadedScenes()) {
        if (scene->Handle() == sceneHandle) return scene;
    }
    return nullptr;
}

namespace detail {
namespace {

// "Scenes/Lobby.scene" is the scene "Lobby".
std::string SceneNameOf(const std::string& address) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole address is
    // kept.
    std::string name = address.substr(address.find_last_of('/') + 1);
    // Only the last extension goes: "Scenes/A.b.scene" gives "A.b". A name that starts with its
    // only dot is left whole.
    if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

void InstallSceneSource(AssetState& state) {
    if (state.sceneSourceInstalled) return;
    state.sceneSourceInstalled = true;
    Engine::Current().AddSceneSource([](std::string_view name) -> SceneBuilder {
        // The state is looked up at each call instead of captured, because the engine keeps this
        // function and the reference could outlive the state.
        AssetState* live = EngineModules::Find<AssetState>();
        // An empty builder tells that this source has no such scene: it answers just for the one
        // name that Start has prepared.
        if (live == nullptr || !live->preparedScene || live->preparedScene->name != name) return {};
        std::shared_ptr<const SceneAsset> asset = std::move(live->preparedScene->asset);
        live->preparedScene.reset();
        // The builder owns the asset through its capture, so it can run after Start has cleared
        // preparedScene.
        return [asset](Scene&) { asset->Build(); };
    });
}

// The instances whose scenes are no longer loaded give their scene files back.
void ReleaseReplacedInstances(AssetState& state) {
    std::vector<int> loaded;
    for (Scene* scene : Engine::Current().LoadedScenes()) loaded.push_back(scene->Handle());
    for (auto it = state.sceneInstances.begin(); it != state.sceneInstances.end();) {
        if (std::find(loaded.begin(), loaded.end(), it->first) == loaded.end()) {
            it->second.Release();
            it = state.sceneInstances.erase(it);
        } else {
            ++it;
        }
    }
}

void Start(AssetState& state, PendingSceneLoad& load) {
    SceneInstanceOperation& op = *load.op;
    const std::string address = AssetOperationAccess::Address(op);
    AssetHandle handle = engine::Assets::Load<SceneAsset>(address);
    if (!handle.IsValid()) {
        AssetOperationAccess::Finish(op, AsyncOperationStatus::Failed, "the scene " + address + " does not load");
        return;
    }
    std::string name = SceneNameOf(address);
    InstallSceneSource(state);
    // The prepared scene stands only while LoadSceneAsync runs, so the engine has to ask its scene
    // sources within that call. Clearing it afterwards keeps a later load of the same name from
    // finding a stale file.
    state.preparedScene = PreparedScene{name, handle.Get<SceneAsset>()};
    std::shared_ptr<AsyncOperation> engineLoad = Engine::Current().LoadSceneAsync(name, load.mode);
    state.preparedScene.reset();
    if (engineLoad == nullptr) {
        // The load above counted one live handle; without this release the scene file would stay
        // loaded for a scene that does not exist.
        handle.Release();
        AssetOperationAccess::Finish(op, AsyncOperationStatus::Failed, "the engine did not take the scene " + name);
        return;
    }
    std::shared_ptr<SceneInstanceOperation> keep = load.op;
    LoadSceneMode mode = load.mode;
    // The serial identifies this state. If another engine's state is current when the callback
    // runs, the callback must not write into it.
    std::uint64_t serial = state.serial;
    state.sceneLoadsInEngine.push_back(keep);
    engineLoad->AddCompletedCallback([keep, handle, name, address, mode, serial](AsyncOperation&) mutable {
        AssetState* live = EngineModules::Find<AssetState>();
        if (live == nullptr || live->serial != serial) {
            handle.Release();
            return;
        }
        std::erase(live->sceneLoadsInEngine, keep);
        Scene* built = nullptr;
        for (Scene* scene : Engine::Current().LoadedScenes()) {
            // With several loaded scenes of this name, the last in the engine's list is taken.
            if (scene->Name() == name) built = scene;
        }
        // Runs before this load's own entry is added below, so it looks at earlier instances only.
        if (mode == LoadSceneMode::Single) ReleaseReplacedInstances(*live);
        SceneInstance& instance = AssetOperationAccess::Instance(*keep);
        instance.address = address;
        instance.sceneName = name;
        instance.sceneHandle = built != nullptr ? built->Handle() : 0;
        instance.sceneAsset = handle;
        // This copy shares its ticket with instance.sceneAsset, so releasing either gives the one
        // count back and empties both.
        live->sceneInstances.emplace_back(instance.sceneHandle, handle);
        // Finish comes last because it runs the callbacks, which may read the instance straight
        // away.
        AssetOperationAccess::Finish(*keep, AsyncOperationStatus::Succeeded);
    });
}

}  // namespace

void PumpSceneLoads(AssetState& state) {
    if (state.sceneLoads.empty()) return;
    const std::uint64_t frame = Time::FrameCount();
    std::vector<PendingSceneLoad> due;
    for (auto& load : state.sceneLoads) {
        // A request queued in frame 10 starts in frame 11 at the earliest, even when the pump runs
        // again in frame 10.
        if (load.startFrame < frame) due.push_back(load);
    }
    // Due requests leave the queue before any starts: Start can finish an operation, and its
    // callback may queue another scene load into this same vector.
    std::erase_if(state.sceneLoads, [frame](const PendingSceneLoad& load) { return load.startFrame < frame; });
    for (auto& load : due) Start(state, load);
}

void StopSceneLoads(AssetState& state) {
    auto loads = std::exchange(state.sceneLoads, {});
    for (auto& load : loads) {
        AssetOperationAccess::Finish(*load.op, AsyncOperationStatus::Failed, "the engine stopped");
    }
    auto started = std::exchange(state.sceneLoadsInEngine, {});
    for (auto& op : started) {
        // An operation may have completed already; finishing it again would overwrite its outcome.
        if (!op->IsDone()) AssetOperationAccess::Finish(*op, AsyncOperationStatus::Failed, "the engine stopped");
    }
}

}  // namespace detail

std::shared_ptr<SceneInstanceOperation> Assets::LoadSceneAsync(std::string address, LoadSceneMode mode) {
    detail::AssetState& state = detail::GetAssetState();
    auto op = std::make_shared<SceneInstanceOperation>();
    AssetOperationAccess::Address(*op) = std::move(address);
    state.sceneLoads.push_back(detail::PendingSceneLoad{op, mode, Time::FrameCount()});
    return op;
}

bool Assets::UnloadScene(SceneInstance& instance) {
    if (!instance.IsValid()) return false;
    detail::AssetState& state = detail::GetAssetState();
    Scene* scene = instance.GetScene();
    int handle = instance.sceneHandle;
    instance.sceneAsset.Release();
    // The state's copy shares the ticket released above and already reads empty, so it is simply
    // removed.
    std::erase_if(state.sceneInstances, [handle](const auto& kept) { return kept.first == handle; });
    // The scene may be gone already, for instance replaced by a Single load; the call still gives
    // the file back and returns true.
    if (scene != nullptr) Engine::Current().UnloadScene(*scene);
    return true;
}

}  // namespace engine
