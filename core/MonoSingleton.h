// Base of the component managers: the one T found in a loaded scene, or created on first use
// and kept across scene loads; none for good once any T component has been destroyed.
#pragma once

#include "core/PrintLog.h"
#include "core/SingletonRegistry.h"

#include "engine/core/DestroyHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

#include <atomic>
#include <concepts>
#include <mutex>
#include <stdexcept>
#include <string>

namespace plumvale {

/// A process-wide manager that is an engine component. Derive as
/// `class MessageBox : public MonoSingleton<MessageBox>` and override `Init` when needed.
///
/// `Instance()`:
/// - gives nullptr, with the warning "[Singleton] Instance '<name>' already destroyed.
///   Returning null.", once any component of type T has been destroyed (for the rest of the
///   process; tests reset it through `SingletonRegistry::ResetAllForTests`);
/// - else gives the kept instance while its object lives;
/// - else a T found on an active object of the loaded scenes, used as it is (no `Init`, not
///   kept across scene loads);
/// - else a T on a new object: `Init` runs once before `Instance` returns (an `Init` that asks
///   for `Instance` gets the instance under construction), then the object is named
///   "<name> (Singleton)" and kept across scene loads.
/// <name> is `T::TypeName()` when T declares it, otherwise the C++ type name without the
/// game's namespace ("MessageBox" for plumvale::MessageBox).
/// Needs a running engine (std::logic_error otherwise). Main thread; the lookup is locked
/// (re-entrantly) all the same. Never keep the pointer across frames: keep an engine::Ref or
/// ask `Instance()` again.
template <typename T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        static_assert(std::is_base_of_v<MonoSingleton<T>, T>, "T must derive from MonoSingleton<T>");
        EnsureHooks();
        if (shuttingDown_.load()) {
            PrintLog::LogWarning("[Singleton] Instance '" + FullTypeName() + "' already destroyed. Returning null.");
            return nullptr;
        }
        State& s = Slot();
        std::lock_guard guard(s.lock);
        if (T* current = s.instance.Get()) return current;

        engine::Engine* engine = engine::Engine::TryCurrent();
        if (engine == nullptr) {
            throw std::logic_error("MonoSingleton<" + FullTypeName() + ">::Instance needs a running engine");
        }
        for (T* found : engine->FindObjectsOfType<T>()) {
            if (!found->IsPendingDestroy()) {
                s.instance = found;
                return found;
            }
        }
        engine::GameObject& object = engine::GameObject::Create();
        T& created = object.template AddComponent<T>();
        s.instance = &created;
        created.Init();
        object.SetName(FullTypeName() + " (Singleton)");
        engine::DontDestroyOnLoad(object);
        return s.instance.Get();
    }

    /// True once a T component has been destroyed (the state in which `Instance` gives none).
    static bool IsShutDown() { return shuttingDown_.load(); }

    /// The name used in the created object's name and in the warning.
    static std::string FullTypeName() {
        if constexpr (requires {
                          { T::TypeName() } -> std::convertible_to<std::string>;
                      }) {
            return std::string(T::TypeName());
        } else {
            std::string name = engine::TypeName<T>();
            constexpr std::string_view gameNamespace = "plumvale::";
            if (name.starts_with(gameNamespace)) name.erase(0, gameNamespace.size());
            return name;
        }
    }

    /// Runs once on an instance that `Instance` created, before `Instance` returns it.
    virtual void Init() {}

protected:
    MonoSingleton() { EnsureHooks(); }
    MonoSingleton(const MonoSingleton& other) : engine::Component(other) { EnsureHooks(); }

private:
    struct State {
        std::recursive_mutex lock;
        engine::Ref<T> instance;
    };

    static State& Slot() {
        static State state;
        return state;
    }

    // Registered before the first T exists, so that the destruction of any T is noticed.
    static void EnsureHooks() {
        static const bool registered = [] {
            engine::DestroyHooks::OnDestroyed<T>([](T&) { shuttingDown_.store(true); });
            SingletonRegistry::Register(&ResetForTests);
            return true;
        }();
        (void)registered;
    }

    static void ResetForTests() {
        shuttingDown_.store(false);
        State& s = Slot();
        std::lock_guard guard(s.lock);
        s.instance.Reset();
    }

    // Trivially destructible, so a component destroyed late in the process can still mark it.
    static inline std::atomic<bool> shuttingDown_{false};
};

}  // namespace plumvale
