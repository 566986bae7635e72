// Internal: everything an Engine owns and the lifecycle, destroy and scene machinery behind
// Engine, GameObject and Component.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/detail/DescribeException.h"
#include "engine/core/detail/ModuleStore.h"
#include "engine/core/detail/OwnerIndex.h"
#include "engine/core/detail/Scheduler.h"

namespace engine::detail {

class SceneLoadOperation;

struct EngineState {
    explicit EngineState(Engine& owner);

    static EngineState& Of(Engine& engine) { return *engine.state_; }
    static EngineState& Current() { return *Engine::Current().state_; }
    static Scheduler* CurrentScheduler();

    Engine& engine;
    Clocks clock;
    Scheduler scheduler{clock};
    FramePhase phase = FramePhase::Idle;
    bool inFrame = false;
    bool tearingDown = false;

    // Scenes. Unloaded scenes are kept (emptied) so that references to them never dangle.
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<std::unique_ptr<Scene>> unloadedScenes;
    std::unique_ptr<Scene> dontDestroyOnLoad;
    Scene* active = nullptr;
    Scene* buildTarget = nullptr;
    int nextSceneHandle = 1;
    std::vector<std::pair<std::string, SceneBuilder>> builders;
    std::vector<SceneSource> sources;
    struct PendingLoad {
        std::string name;
        SceneBuilder builder;
        LoadSceneMode mode;
        std::shared_ptr<SceneLoadOperation> operation;
        std::uint64_t notBeforeFrame;
    };
    std::vector<PendingLoad> pendingLoads;
    std::vector<int> pendingUnloads;
    bool processingLoads = false;
    std::vector<std::pair<HookId, std::function<void(Scene&, LoadSceneMode)>>> sceneLoadedHooks;
    HookId nextHookId = 1;

    // Lifecycle batches.
    int batchDepth = 0;
    std::vector<std::pair<std::shared_ptr<Liveness>, GameObject*>> batchObjects;

    // Deferred destroys.
    std::vector<std::pair<std::shared_ptr<Liveness>, GameObject*>> pendingObjects;
    std::vector<std::pair<std::shared_ptr<Liveness>, Component*>> pendingComponents;
    struct DelayedDestroy {
        Deadline due;
        std::shared_ptr<Liveness> life;
        GameObject* object;
        Component* component;
    };
    std::vector<DelayedDestroy> delayedDestroys;

    // Delayed calls.
    struct InvokeEntry {
        InvokeId id;
        Component* owner;
        std::shared_ptr<Liveness> life;
        std::function<void()> call;
        Deadline due;
        double rate;
        bool repeating;
        std::uint64_t lastFrame;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<InvokeEntry>> invokes;
    OwnerIndex<InvokeEntry> invokesByOwner;
    InvokeId nextInvokeId = 1;

    // Input.
    std::vector<InputEvent> queuedInput;
    std::vector<InputEvent> frameInput;

    // States of the modules that live with the frame loop (EngineModules).
    ModuleStore modules;

    /// Destroys every object, routine, task and module state (engine teardown).
    void TearDown();

    // ---- Objects and lifecycle ----
    GameObject& CreateObject(std::string name, GameObject* parent);
    GameObject& Instantiate(const GameObject& original, GameObject* parent, CloneMap& map);
    GameObject& CloneTree(const GameObject& source, GameObject* parent, CloneMap& map);
    void OnComponentAttached(Component& component);
    void Reconcile(Component& component);
    void ReconcileSubtree(GameObject& root);
    void OnHierarchyActiveChanged(GameObject& object, bool nowActive);
    void FlushBatch();

    // ---- Passes ----
    void CollectLive(std::vector<Component*>& out) const;
    void UpdatePass();
    void LateUpdatePass();
    /// Runs the delayed calls that are due, at most once per frame each.
    void RunInvokes();
    void ForEachEnabled(const std::function<void(Component&)>& call);

    // ---- Destroy ----
    void MarkPending(GameObject& object);
    void Destroy(GameObject& object, float delaySeconds, ClockType clock);
    void Destroy(Component& component, float delaySeconds, ClockType clock);
    void ProcessDestroys();
    void DestroyComponentNow(Component& component);
    void DestroyObjectNow(GameObject& object);
    void CancelInvokesOf(const Component& component);
    void DestroyAllObjects();
    /// Files a delayed call of `owner`; `rate` only counts when `repeating`.
    InvokeId AddInvoke(Component& owner, std::function<void()> call, float delaySeconds, ClockType clock,
                       bool repeating, float rate);

    // ---- Scenes ----
    SceneBuilder FindBuilder(std::string_view name) const;
    Scene& NewScene(std::string name);
    void ProcessSceneLoads(bool endOfFrame);
    void PerformLoad(PendingLoad& load);
    void PerformUnload(int handle);
    void UnloadNow(Scene& scene);

    // ---- Guarded calls into game code ----
    static void ReportException(std::string_view what, const Component* component, std::exception_ptr error);
    template <class F>
    static void Guard(std::string_view what, const Component* component, F&& call) {
        try {
            call();
        } catch (...) {
            ReportException(what, component, std::current_exception());
        }
    }
};

}  // namespace engine::detail
