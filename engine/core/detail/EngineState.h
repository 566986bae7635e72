// Internal: everything an Engine owns and the lifecycle, destroy and scene machinery behind
// Engine, GameObject and Component.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/detail/DescribeException.h"
#include "engine/core/detail/ModuleStore.h"
#include "engine/core/detail/OwnerIndex.h"
#include "engine/core/detail/PhaseList.h"
#include "engine/core/detail/Scheduler.h"
#include "engine/core/detail/TypeRegistry.h"

namespace engine::detail {

class SceneLoadOperation;

/// Vectors lent out for the length of a call and given back with their storage, so that work done
/// every frame does not allocate; nested calls each get their own.
template <class T>
class ScratchPool {
public:
    class Lease {
    public:
        Lease(ScratchPool& pool) : pool_(pool), items_(pool.Take()) {}  // NOLINT: implicit
        ~Lease() { pool_.Give(std::move(items_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() { return items_; }
        std::vector<T>* operator->() { return &items_; }

    private:
        ScratchPool& pool_;
        std::vector<T> items_;
    };

private:
    std::vector<T> Take() {
        if (free_.empty()) return {};
        std::vector<T> items = std::move(free_.back());
        free_.pop_back();
        return items;
    }
    void Give(std::vector<T> items) {
        items.clear();
        free_.push_back(std::move(items));
    }
    std::vector<std::vector<T>> free_;
};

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

    // The frame loop's passes: the live components that run each (enabled on an active object),
    // in frame order.
    PhaseList starting{&Component::inStartList_};
    PhaseList updating{&Component::inUpdateList_};
    PhaseList lateUpdating{&Component::inLateUpdateList_};
    ScratchPool<Component*> componentScratch;
    ScratchPool<GameObject*> objectScratch;
    ScratchPool<std::pair<std::shared_ptr<Liveness>, Component*>> guardedScratch;

    // Type registries, by type key: every live component filed under each looked-up type it is.
    struct TypeRegistry {
        TypeCast cast = nullptr;
        std::vector<TypeMatch> items;
    };
    std::vector<TypeRegistry> registries;
    /// Keys of the registries made, in the order they were made.
    std::vector<std::size_t> registryKeys;
    std::unordered_map<const std::type_info*, DynamicType> dynamicTypes;

    // Deferred destroys.
    std::vector<std::pair<std::shared_ptr<Liveness>, GameObject*>> pendingObjects;
    std::vector<std::pair<std::shared_ptr<Liveness>, Component*>> pendingComponents;
    std::vector<std::pair<std::shared_ptr<Liveness>, GameObject*>> destroyingObjects;
    std::vector<std::pair<std::shared_ptr<Liveness>, Component*>> destroyingComponents;
    struct DelayedDestroy {
        Deadline due;
        std::shared_ptr<Liveness> life;
        GameObject* object;
        Component* component;
    };
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<DelayedDestroy> dueDestroys;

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
    std::vector<std::shared_ptr<InvokeEntry>> invokeScratch;
    std::vector<const Liveness*> invokeOwnersScratch;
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
    /// `component`'s OnEnable ran (`live`) or its OnDisable: files it in or out of the passes.
    void SetLive(Component& component, bool live);
    /// `moved` changed place in the tree: the passes re-sort when it holds live components.
    void FrameOrderChanged(const GameObject& moved);
    static bool FrameOrderLess(const Component& a, const Component& b);
    static bool FrameOrderLess(const GameObject& a, const GameObject& b);
    /// A scene's place in frame order: loaded scenes in load order, then DontDestroyOnLoad.
    std::size_t SceneOrder(const Scene* scene) const;

    // ---- Type registries ----
    /// Files a newly attached component under every registry it belongs to.
    void Register(Component& component);
    /// Takes a component that is being freed out of every registry.
    void Unregister(Component& component);
    DynamicType& TypeOf(Component& component);
    const std::vector<TypeMatch>& Registered(std::size_t key, TypeCast cast);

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
