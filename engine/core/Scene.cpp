// Scenes: a loaded scene's roots, and loading and unloading scenes through the engine.
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/core/Log.h"
#include "engine/core/detail/EngineState.h"

namespace engine {

// Turns load and unload requests into queue entries and carries them out in ProcessSceneLoads,
// unloads first. A load finds its builder when requested, so an unknown name fails at once;
// PerformLoad later makes the scene, runs the builder with buildTarget set, calls the loaded hooks
// and completes the operation. Outside a frame, LoadScene and UnloadScene process the queue
// themselves; inside one, the entries wait for a later ProcessSceneLoads call.
Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

// Defined here because the header only forward-declares GameObject, and destroying roots_ needs
// the full type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->Name() == name) return r.get();
    }
    return nullptr;
}

namespace detail {

/// Completes when its scene load has been performed.
class SceneLoadOperation final : public AsyncOperation {
public:
    using AsyncOperation::Complete;
};

// Registered builders win over sources, and sources are asked in the order added. A source that
// throws is reported and treated as not knowing the name; an empty result means nobody does.
SceneBuilder EngineState::FindBuilder(std::string_view name) const {
    for (const auto& [key, builder] : builders) {
        if (key == name) return builder;
    }
    for (const auto& source : sources) {
        SceneBuilder builder;
        try {
            builder = source(name);
        } catch (...) {
            ReportException("a scene source", nullptr, std::current_exception());
        }
        if (builder) return builder;
    }
    return {};
}

Scene& EngineState::NewScene(std::string name) {
    // Plain new, since make_unique can't reach the private constructor. Handles count up and
    // aren't reused, so a stale one finds nothing.
    scenes.emplace_back(new Scene(std::move(name), nextSceneHandle++));
    return *scenes.back();
}

void EngineState::UnloadNow(Scene& scene) {
    for (int round = 0; round < 16 && !scene.roots_.empty(); ++round) {
        while (!scene.roots_.empty()) DestroyObjectNow(*scene.roots_.front());
    }
    scene.loaded_ = false;
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& p) { return p.get() == &scene; });
    if (it != scenes.end()) {
        // Kept rather than freed, so references held by callers still point to a Scene, now with
        // IsLoaded() false.
        unloadedScenes.push_back(std::move(*it));
        scenes.erase(it);
    }
}

void EngineState::PerformLoad(PendingLoad& load) {
    Scene& scene = NewScene(load.name);
    if (load.mode == LoadSceneMode::Single) {
        // Set before the old scenes go, so ActiveScene is already the new one while their objects
        // are destroyed. They are collected first because UnloadNow erases from scenes.
        active = &scene;
        std::vector<Scene*> old;
        for (auto& s : scenes) {
            if (s.get() != &scene) old.push_back(s.get());
        }
        for (Scene* s : old) UnloadNow(*s);
    }
    {
        // The batch ends after buildTarget has been restored. A builder that throws leaves its
        // half-built scene loaded, and the hooks and the operation's completion still follow.
        LifecycleBatch batch;
        Scene* previousTarget = buildTarget;
        buildTarget = &scene;
        try {
            load.builder(scene);
        } catch (...) {
            ReportException("the builder of scene '" + load.name + "'", nullptr, std::current_exception());
        }
        buildTarget = previousTarget;
    }
    auto hooks = sceneLoadedHooks;
    for (auto& [id, hook] : hooks) {
        try {
            hook(scene, load.mode);
        } catch (...) {
            ReportException("a scene-loaded hook", nullptr, std::current_exception());
        }
    }
    if (load.operation) load.operation->Complete();
}

void EngineState::PerformUnload(int handle) {
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& p) { return p->Handle() == handle; });
    if (it == scenes.end()) return;
    Scene* scene = it->get();
    UnloadNow(*scene);
    if (active == scene) {
        // ActiveScene dereferences this, so there must be one: unloading active C from A, B, C
        // makes B active, and unloading the last scene makes an empty one.
        active = scenes.empty() ? &NewScene("Untitled") : scenes.back().get();
    }
}

void EngineState::ProcessSceneLoads(bool endOfFrame) {
    // A builder or hook may ask for more while this runs. Its loads join the loop below; its
    // unloads wait for the next call.
    if (processingLoads) return;
    processingLoads = true;
    auto unloads = std::move(pendingUnloads);
    pendingUnloads.clear();
    for (int handle : unloads) PerformUnload(handle);
    std::size_t index = 0;
    while (index < pendingLoads.size()) {
        if (!endOfFrame && pendingLoads[index].notBeforeFrame > clock.frameCount) {
            ++index;
            continue;
        }
        // Taken out before the load runs, as the builder may grow pendingLoads and move its
        // storage. index stays put because the next entry has slid into its place.
        PendingLoad load = std::move(pendingLoads[index]);
        pendingLoads.erase(pendingLoads.begin() + static_cast<std::ptrdiff_t>(index));
        PerformLoad(load);
    }
    processingLoads = false;
}

}  // namespace detail

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& [key, b] : state_->builders) {
        if (key == name) {
            b = std::move(builder);
            return;
        }
    }
    state_->builders.emplace_back(std::move(name), std::move(builder));
}

void Engine::AddSceneSource(SceneSource source) { state_->sources.push_back(std::move(source)); }

bool Engine::HasScene(std::string_view name) const { return static_cast<bool>(state_->FindBuilder(name)); }

bool Engine::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto& s = *state_;
    SceneBuilder builder = s.FindBuilder(name);
    if (!builder) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no builder or scene source knows it");
        return false;
    }
    s.pendingLoads.push_back({std::string(name), std::move(builder), mode, nullptr, 0});
    if (!s.inFrame) s.ProcessSceneLoads(false);
    return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto& s = *state_;
    SceneBuilder builder = s.FindBuilder(name);
    if (!builder) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no builder or scene source knows it");
        return nullptr;
    }
    auto op = std::make_shared<detail::SceneLoadOperation>();
    // With frameCount 10, a request inside the frame is due from 10 and one outside it from 11, so
    // a LoadScene right after the latter doesn't perform it too. The end-of-frame call ignores
    // this limit.
    std::uint64_t notBefore = s.inFrame ? s.clock.frameCount : s.clock.frameCount + 1;
    s.pendingLoads.push_back({std::string(name), std::move(builder), mode, op, notBefore});
    return op;
}

void Engine::UnloadScene(Scene& scene) {
    auto& s = *state_;
    if (&scene == s.dontDestroyOnLoad.get() || !scene.IsLoaded()) return;
    s.pendingUnloads.push_back(scene.Handle());
    if (!s.inFrame) s.ProcessSceneLoads(false);
}

Scene& Engine::ActiveScene() const { return *state_->active; }

Scene* Engine::GetSceneByName(std::string_view name) const {
    for (const auto& scene : state_->scenes) {
        if (scene->Name() == name) return scene.get();
    }
    if (name == state_->dontDestroyOnLoad->Name()) return state_->dontDestroyOnLoad.get();
    return nullptr;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& scene : state_->scenes) out.push_back(scene.get());
    return out;
}

Scene& Engine::DontDestroyOnLoadScene() const { return *state_->dontDestroyOnLoad; }

HookId Engine::AddSceneLoadedHook(std::function<void(Scene&, LoadSceneMode)> hook) {
    HookId id = state_->nextHookId++;
    state_->sceneLoadedHooks.emplace_back(id, std::move(hook));
    return id;
}

void Engine::RemoveSceneLoadedHook(HookId id) {
    std::erase_if(state_->sceneLoadedHooks, [id](const auto& e) { return e.first == id; });
}

}  // namespace engine
