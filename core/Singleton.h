// Base of the plain-object managers: one instance per type, created on first use.
#pragma once

#include "core/SingletonRegistry.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace plumvale {

/// A process-wide manager that is a plain object. Derive as
///
///     class Manager : public Singleton<Manager> {
///         friend class Singleton<Manager>;
///     protected:
///         Manager() = default;
///     };
///
/// A public constructor (parameterless, copy or move) would let code make a second instance,
/// so it is rejected at compile time.
///
/// `Instance()` creates the object on first use, stores it and then calls its `Init` once;
/// an `Init` that asks for `Instance()` gets the object under construction. `Destroy()` drops
/// the instance so the next `Instance()` builds a fresh one. A dropped object is not freed
/// while the process runs: code that still holds a reference to it keeps a valid, detached
/// object, as the player-state screens do across a logout. Meant for the main thread; the
/// creation is locked (re-entrantly) all the same.
template <typename T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    /// The one instance, created and initialised on first use. Never null.
    static T& Instance() {
        static_assert(std::is_base_of_v<Singleton<T>, T>, "T must derive from Singleton<T>");
        static_assert(
            !std::is_default_constructible_v<T> && !std::is_copy_constructible_v<T> && !std::is_move_constructible_v<T>,
            "T has at least one accesible ctor making it impossible to enforce singleton "
            "behaviour");
        T* current = Slot().instance.load();
        if (current == nullptr) current = Create();
        return *current;
    }

    /// True while an instance exists (does not create one).
    static bool HasInstance() { return Slot().instance.load() != nullptr; }

    /// Runs once, right after the instance is stored.
    virtual void Init() {}

    /// Forgets the instance; nothing is called on the dropped object, which stays valid.
    virtual void Destroy() { DropInstance(); }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;

private:
    struct State {
        std::recursive_mutex lock;
        std::atomic<T*> instance{nullptr};
        std::unique_ptr<T> owned;
        std::vector<std::unique_ptr<T>> dropped;
    };

    static State& Slot() {
        static State state;
        return state;
    }

    static T* Create() {
        State& s = Slot();
        std::lock_guard guard(s.lock);
        T* current = s.instance.load();
        if (current == nullptr) {
            SingletonRegistry::Register(&ResetForTests);
            s.owned.reset(new T());
            current = s.owned.get();
            s.instance.store(current);
            current->Init();
        }
        return s.instance.load();
    }

    static void DropInstance() {
        State& s = Slot();
        std::lock_guard guard(s.lock);
        if (s.instance.load() == nullptr) return;
        s.instance.store(nullptr);
        s.dropped.push_back(std::move(s.owned));
    }

    static void ResetForTests() {
        State& s = Slot();
        std::vector<std::unique_ptr<T>> freed;
        {
            std::lock_guard guard(s.lock);
            s.instance.store(nullptr);
            freed = std::move(s.dropped);
            s.dropped.clear();
            if (s.owned) freed.push_back(std::move(s.owned));
        }
    }
};

}  // namespace plumvale
