// engine::Engine: the headless engine instance: object ownership, scenes, clocks and the frame
// loop. Start here to learn the engine core.
//
// Main types
//   GameObject (GameObject.h)   named hierarchy node: active flags, tag, Transform, components
//   Component (Component.h)     lifecycle hooks, StartRoutine, Invoke, named messages
//   Ref<T> (Ref.h)              checked handle that reads none once its target is destroyed
//   Scene (Scene.h)             a loaded scene; scenes come from builders or scene sources
//   ClockType (ClockType.h)     the clock a wait, delayed call, delayed destroy or tween runs on:
//                               Scaled (game time), Unscaled (real time), SkillTime (real time
//                               x the skill-time factor); Scaled unless a caller says otherwise
//   Time (Time.h)               DeltaTime (scaled) vs UnscaledDeltaTime, Now/DeltaTime(clock),
//                               TimeScale, SkillTimeFactor
//   Routine, RoutineHandle      frame routines (coroutines owned by a component); start capturing
//                               lambdas through LambdaRoutine / LambdaTask
//   Wait (Wait.h)               WaitForSeconds(seconds[, clock]), WaitForSecondsRealtime,
//                               WaitForNextFrame, WaitUntil, WaitWhile, WaitForEndOfFrame
//   Task<T> (Task.h)            awaitable tasks on the main thread, with cancellation
//   AsyncOperation              done flag, progress, completion callback; awaitable
//   Random (Random.h)           the process-wide random source; ScriptedRandom for tests
//   Application, Input, Log     quit/restart, data folder, language; input queue; debug log
//   EngineModules               per-engine state of modules that live with the frame loop (HTTP,
//                               tweens, UI events, media, pools); destroyed with the engine
//   EngineSystems               how those modules plug into the frame (process-wide functions)
//   ResetHooks                  test resets of process-wide state (and of the engine's modules)
//   DestroyHooks                notification when any component of a type is destroyed
//   Copyable<T>, CloneMap       Instantiate support; LifecycleBatch: build a tree, then wake it
//
// Sources: Engine.cpp (this class, the frame loop, teardown), Lifecycle.cpp (creation, Awake/
// OnEnable bookkeeping, update passes), Destroy.cpp, Invoke.cpp, Scene.cpp (scene loading),
// Scheduler.cpp (routines and tasks), Time.cpp, Input.cpp, EngineModules.cpp; the engine's own
// state is detail/EngineState.h. Routines and delayed calls are kept by owner, so destroying or
// deactivating a component costs what it owns, not what the engine runs.
//
// Frame order of Engine::Tick(unscaledDeltaSeconds)
//   1. Clocks advance: frame count + 1; scaled delta = unscaled delta x time scale; skill-time
//      delta = unscaled delta x skill-time factor.
//   2. Input: queued input events become this frame's events; SystemPhase::Input systems.
//   3. SystemPhase::FrameStart systems (the HTTP client pumps here).
//   4. Start of every component enabled before this pass that has not started, then Update.
//   5. Delayed calls (Invoke) due on their clocks, then routine and task resumption.
//   6. SystemPhase::AfterRoutines systems (tweens).
//   7. LateUpdate, then SystemPhase::Late systems.
//   8. End-of-frame waits resume, then SystemPhase::EndOfFrame systems.
//   9. Deferred destroys (Destroy calls of this frame and delayed destroys due on their
//      clocks), then task cancellations of destroyed owners.
//  10. Scene loads requested during the frame.
// Passes iterate a snapshot: objects, components and routines added during a pass first run
// in the next one; destroying only marks until step 9. A routine or task runs at most one
// step per frame (plus its end-of-frame resumption).
//
// Teardown (~Engine): every routine and task is cancelled and every object destroyed
// (OnDisable/OnDestroy run, modules still usable), then every engine module gets
// OnEngineTeardown and is destroyed, newest first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/ClockType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookId.h"
#include "engine/core/InputEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/TypeRegistry.h"

namespace engine {

namespace detail {
class Scheduler;
struct EngineState;
}  // namespace detail

/// Where Tick currently is (Idle between frames).
enum class FramePhase {
    Idle,
    Input,
    FrameStart,
    Update,
    Routines,
    AfterRoutines,
    LateUpdate,
    Late,
    EndOfFrame,
    Destroy,
    SceneLoad
};

/// One engine at a time: constructing it makes it the current engine, which the static facades
/// (Time, Input, GameObject::Create, FindObjectOfType, EngineModules, ...) use; destroying it
/// destroys every object (OnDisable/OnDestroy run), cancels every routine and task and then
/// tears down the engine modules (see Teardown above). Main thread only.
class Engine {
public:
    /// Throws std::logic_error when another engine is alive.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; throws std::logic_error when there is none.
    static Engine& Current();
    static Engine* TryCurrent();

    // ---- Frame loop ------------------------------------------------------------------------

    /// Runs one frame in the order above. `unscaledDeltaSeconds` below 0 or not finite counts
    /// as 0. Must not be called from inside a frame (std::logic_error).
    void Tick(double unscaledDeltaSeconds);
    /// Ticks with the measured wall-clock delta, sleeping to Application::TargetFrameRate, until
    /// a quit or restart is requested or `shouldStop` returns true (checked before each frame).
    /// Then sends OnApplicationQuit. Returns the number of frames run.
    std::uint64_t RunRealtime(const std::function<bool()>& shouldStop = {});
    bool InFrame() const;
    FramePhase Phase() const;

    // ---- Objects ---------------------------------------------------------------------------

    /// See GameObject::Create.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// See engine::Destroy (GameObject.h).
    void Destroy(GameObject& object, float delaySeconds = 0.0f, ClockType clock = ClockType::Scaled);
    void Destroy(Component& component, float delaySeconds = 0.0f, ClockType clock = ClockType::Scaled);
    void DontDestroyOnLoad(GameObject& object);

    // ---- Finding (loaded scenes in load order, then the DontDestroyOnLoad scene) -----------

    /// The first object active in the hierarchy named `name`. A name with '/' is a path: its
    /// first part names any active object ("/" at the start: a root), the rest direct children.
    GameObject* Find(std::string_view nameOrPath) const;
    /// The first active object with `tag`.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// The first component that is a T on an object active in the hierarchy (enabled or not;
    /// pending destroys included until they are gone); with `includeInactive`, on any object.
    /// Answered from the registry of T's components (every component is filed under each type
    /// it is looked up as): a lookup costs what matches, "none" is as cheap as a hit.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        const detail::TypeMatch* first = FirstMatch(detail::TypeKeyOf<T>(), &detail::CastTo<T>, includeInactive);
        return first != nullptr ? static_cast<T*>(first->target) : nullptr;
    }
    /// FindObjectOfType as a checked handle, for lookups kept across frames.
    template <class T>
    Ref<T> FindObjectRefOfType(bool includeInactive = false) const {
        const detail::TypeMatch* first = FirstMatch(detail::TypeKeyOf<T>(), &detail::CastTo<T>, includeInactive);
        return first != nullptr ? Ref<T>::FromObject(*first->component, static_cast<T*>(first->target)) : Ref<T>();
    }
    /// Every such component, in the order of the objects (see FindObjectOfType).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<const detail::TypeMatch*> found;
        for (const detail::TypeMatch& match : Registered(detail::TypeKeyOf<T>(), &detail::CastTo<T>)) {
            if (includeInactive || match.component->GetGameObject().ActiveInHierarchy()) found.push_back(&match);
        }
        std::sort(found.begin(), found.end(), [](const detail::TypeMatch* a, const detail::TypeMatch* b) {
            return detail::FrameOrderLess(*a->component, *b->component);
        });
        std::vector<T*> out;
        out.reserve(found.size());
        for (const detail::TypeMatch* match : found) out.push_back(static_cast<T*>(match->target));
        return out;
    }
    /// Visits objects depth first (scenes in order) until `visit` returns false.
    void VisitObjects(const std::function<bool(GameObject&)>& visit, bool includeInactive) const;

    // ---- Scenes ----------------------------------------------------------------------------

    /// Registers (or replaces) the builder of scene `name`.
    void RegisterScene(std::string name, SceneBuilder builder);
    /// Asked, in the order added, for names that have no registered builder.
    void AddSceneSource(SceneSource source);
    bool HasScene(std::string_view name) const;
    /// Loads scene `name`: between frames at once, during a frame at its end (step 10). In
    /// Single mode every loaded scene's objects are destroyed first (OnDisable/OnDestroy), then
    /// the builder runs, then Awake/OnEnable, then the scene-loaded hooks; Start follows in the
    /// next frame. Unknown name: an error is logged, nothing changes and false is returned.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Like LoadScene, always at the end of the current frame (of the next frame between
    /// frames); the operation completes right after the load. nullptr for an unknown name
    /// (error logged).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Destroys an additively loaded scene's objects at the end of the frame (at once between
    /// frames). The active scene passes to the last other loaded scene.
    void UnloadScene(Scene& scene);
    /// The scene new root objects go to: the last one loaded in Single mode ("Untitled" at start).
    Scene& ActiveScene() const;
    Scene* GetSceneByName(std::string_view name) const;
    /// In load order; without the DontDestroyOnLoad scene.
    std::vector<Scene*> LoadedScenes() const;
    Scene& DontDestroyOnLoadScene() const;
    /// Runs after each load, once Awake/OnEnable of the new objects have run.
    HookId AddSceneLoadedHook(std::function<void(Scene&, LoadSceneMode)> hook);
    void RemoveSceneLoadedHook(HookId id);

    // ---- Application notifications ---------------------------------------------------------

    /// Calls OnApplicationPause / OnApplicationFocus / OnApplicationQuit on every enabled
    /// component of every active object (a snapshot).
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

private:
    friend class Component;
    friend class GameObject;
    friend class LifecycleBatch;
    friend class Scene;
    friend struct detail::EngineState;
    friend GameObject& detail::InstantiateMapped(const GameObject&, GameObject*, CloneMap&);

    /// The registry of the type with `key` (made on its first lookup, from every object).
    const std::vector<detail::TypeMatch>& Registered(std::size_t key, detail::TypeCast cast) const;
    /// The registered component of that type first in frame order (on an active object unless
    /// `includeInactive`), or nullptr.
    const detail::TypeMatch* FirstMatch(std::size_t key, detail::TypeCast cast, bool includeInactive) const;

    std::unique_ptr<detail::EngineState> state_;
};

}  // namespace engine
