// engine::Component: the base of everything attached to a GameObject: lifecycle hooks, enabled
// flag, frame routines, delayed calls and named message handlers.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/ClockType.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class CloneMap;
class GameObject;
class Transform;
namespace detail {
struct EngineState;
struct DynamicType;
class PhaseList;
}  // namespace detail

/// Identifies one pending Invoke or InvokeRepeating; 0 is never used.
using InvokeId = std::uint64_t;

/// Derive from Component (or engine::Copyable<T>, to support Instantiate) and override the
/// hooks you need. Create with GameObject::AddComponent<T>(args...); the engine owns it and
/// frees it at the end of the frame of Destroy. Keep an engine::Ref<T> across frames.
///
/// Lifecycle, each hook guarded (an exception is logged at error level and the engine goes on):
/// - Awake: once, when the component is first on an object active in the hierarchy (at once
///   for AddComponent on an active object; after the whole tree is built for scene builds and
///   Instantiate).
/// - OnEnable / OnDisable: whenever "enabled and active in hierarchy" turns true / false,
///   and OnDisable once more before OnDestroy when it was enabled.
/// - Start: once, before the first Update, in the frame after it was enabled (or the same frame
///   when it was enabled before that frame's update pass began).
/// - Update / LateUpdate: every frame while enabled and active, after Start.
/// - OnDestroy: at the end of the frame of Destroy (or of a scene load), only if Awake ran.
/// - OnApplicationPause / OnApplicationFocus / OnApplicationQuit: see Engine.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    /// The object's name.
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    /// Runs OnEnable / OnDisable at once when the effective state changes. Routines keep running
    /// when a component is disabled (they stop when the object is deactivated).
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    /// Destroy was called on it or on its object; it is still usable until the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // ---- Frame routines -------------------------------------------------------------------

    /// Runs the routine's first step at once, then resumes it in each frame's routine pass as its
    /// waits allow. The routine stops when stopped, when this component's object is deactivated
    /// or when this component is destroyed, and never resumes after that; its frame is freed
    /// then (locals' destructors run). Started from inside one of this component's own routines,
    /// the new routine is a child of that routine: stopping the parent (or the parent failing)
    /// stops it too; a parent that ends normally leaves it running. On an object inactive in
    /// the hierarchy nothing starts: an error is logged and an empty handle returned.
    /// An exception escaping a step is logged at error level and ends that routine only.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one of this component's routines; no-op for an ended or foreign one.
    void StopRoutine(const RoutineHandle& routine);
    /// Stops every routine this component owns.
    void StopAllRoutines();

    // ---- Delayed calls ---------------------------------------------------------------------

    /// Calls `call` in the routine pass of the first later frame whose time on `clock` (scaled
    /// game time unless told) has reached now + `delaySeconds`. Delayed calls survive disabling
    /// and deactivation and end with the component. An exception from `call` is logged at error
    /// level.
    InvokeId Invoke(std::function<void()> call, float delaySeconds, ClockType clock = ClockType::Scaled);
    /// Like Invoke, then again every `rateSeconds` on the same clock, at most once per frame;
    /// a rate of 0 or less repeats every frame.
    InvokeId InvokeRepeating(std::function<void()> call, float delaySeconds, float rateSeconds,
                             ClockType clock = ClockType::Scaled);
    void CancelInvoke(InvokeId id);
    /// Cancels every pending delayed call of this component.
    void CancelInvoke();
    bool IsInvoking() const;
    bool IsInvoking(InvokeId id) const;

    // ---- Named messages ---------------------------------------------------------------------

    using MessageHandler = std::function<void(const std::any& argument)>;
    /// Registers the handler GameObject::SendMessage calls for `name` (one per name and
    /// component; a later registration replaces it). Usually done in Awake.
    void RegisterMessage(std::string name, MessageHandler handler);
    /// For messages without an argument.
    void RegisterMessage(std::string name, std::function<void()> handler);
    void UnregisterMessage(std::string_view name);
    bool HandlesMessage(std::string_view name) const;

    /// Cancelled once this component has been destroyed; for tasks tied to it.
    CancellationToken DestroyCancellationToken() const { return CancellationToken::ForOwner(*this); }

    // ---- Copying for Instantiate -----------------------------------------------------------

    /// A new, unattached copy of this component for Instantiate. The default returns nullptr:
    /// the type cannot be copied and Instantiate logs an error and leaves it out. Derive from
    /// engine::Copyable<T> (or return std::make_unique<T>(*this)) to support it; the copy
    /// constructor of Component copies only the enabled flag, never engine state or message
    /// handlers, so handlers belong in Awake.
    virtual std::unique_ptr<Component> Clone() const;
    /// Called on every copy after the whole tree is copied and before Awake. By then every Ref the
    /// copy holds (fields, lists, bound listeners' targets) already points into the copy where its
    /// target lies in the copied tree; override it to reset state a copy must not share, or to
    /// remap raw pointers with `map.Remap(pointer)`.
    virtual void OnCloned(const CloneMap& map);

protected:
    Component();
    Component(const Component& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    // The base hooks record that the type keeps them: the frame loop then leaves the component
    // (and, from then on, every component of its type) out of that pass.
    virtual void Start() { keepsBaseStart_ = true; }
    virtual void Update() { keepsBaseUpdate_ = true; }
    virtual void LateUpdate() { keepsBaseLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    friend struct detail::EngineState;
    friend class detail::PhaseList;

    GameObject* owner_ = nullptr;
    /// The component's dynamic type in the engine's type registries (set when attached).
    detail::DynamicType* dynamicType_ = nullptr;
    /// Its place among its dynamic type's instances.
    std::size_t typeSlot_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool pendingDestroy_ = false;
    bool destroying_ = false;
    bool destroyCollected_ = false;
    bool keepsBaseStart_ = false;
    bool keepsBaseUpdate_ = false;
    bool keepsBaseLateUpdate_ = false;
    // Membership of the frame loop's phase lists.
    bool inStartList_ = false;
    bool inUpdateList_ = false;
    bool inLateUpdateList_ = false;
    // Shared, so that a message can hold the handler it runs while the handler replaces itself.
    std::vector<std::pair<std::string, std::shared_ptr<const MessageHandler>>> messages_;
};

}  // namespace engine

#include "engine/core/GameObject.h"
