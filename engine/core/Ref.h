// engine::Ref<T>: the checked handle that game code keeps across frames instead of a pointer.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class CloneMap;

/// A weak, checked reference to an engine-owned object or component (or an interface one of
/// them implements). It never dangles: once the engine has destroyed the target (at the end
/// of the frame of the Destroy call), Get() returns nullptr and the Ref compares equal to
/// nullptr. Copying is cheap. A Ref never keeps its target alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit, like a pointer

    /// From a live engine object or component of type T (or derived).
    template <class U>
    requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*> Ref(U& target)
        : life_(target.LivenessToken()), ptr_(&target) {}  // NOLINT: implicit

    template <class U>
    requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*> Ref(U* target) {  // NOLINT: implicit
        if (target != nullptr) {
            life_ = target->LivenessToken();
            ptr_ = target;
        }
    }

    /// Upcast from a Ref of a derived type.
    template <class U>
    requires(!std::is_same_v<U, T>) && std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : life_(other.life_),
    ptr_(other.ptr_) {}  // NOLINT: implicit

    /// The target, or nullptr once it has been destroyed (or for an empty Ref).
    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }

    /// Throws std::logic_error when the target is gone: never an invalid access.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    /// Checked downcast (or cross-cast to an interface); empty when the target is not a U or gone.
    template <class U>
    Ref<U> Cast() const {
        Ref<U> out;
        if (T* p = Get()) {
            if (U* u = dynamic_cast<U*>(p)) {
                out.life_ = life_;
                out.ptr_ = u;
            }
        }
        return out;
    }

    /// Builds a Ref to an interface (or any type) implemented by an engine object.
    static Ref FromObject(Object& owner, T* target) {
        Ref out;
        if (target != nullptr) {
            out.life_ = owner.LivenessToken();
            out.ptr_ = target;
        }
        return out;
    }

    /// Identity: two Refs are equal when they name the same target, alive or not; a Ref equals
    /// nullptr when its target is gone.
    friend bool operator==(const Ref& a, const Ref& b) { return a.life_ == b.life_ && a.ptr_ == b.ptr_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }

    /// True when this Ref names `target` (alive).
    bool Is(const T* target) const { return target != nullptr && Get() == target; }

private:
    template <class U>
    friend class Ref;
    friend class CloneMap;

    T& Checked() const {
        T* p = Get();
        if (p == nullptr) throw std::logic_error("engine::Ref: the referenced object has been destroyed");
        return *p;
    }

    std::shared_ptr<detail::Liveness> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
