// engine::Ref<T>: the checked handle that game code keeps across frames instead of a pointer.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class CloneMap;

namespace detail {
class CopiedRefs;
/// Set while Instantiate copies a tree: the Refs copied into the new components are noted so
/// that they can be pointed into the copy once the whole tree exists (CopiedRefs.h).
inline constinit thread_local CopiedRefs* copiedRefs = nullptr;
using RepointRef = void (*)(void* ref, const CloneMap& map);
void NoteCopiedRef(void* ref, RepointRef repoint) noexcept;
void ForgetCopiedRef(const void* ref) noexcept;
/// The copy of the thing `life` belongs to when it lies in the copied tree, with `target` (an
/// address inside that thing) moved to the same place in the copy; nullptr otherwise.
Object* CopyOf(const CloneMap& map, const Liveness* life, const void* target, void** copiedTarget);
}  // namespace detail

/// A weak, checked reference to an engine-owned object or component (or an interface one of
/// them implements). It never dangles: once the engine has destroyed the target (at the end
/// of the frame of the Destroy call), Get() returns nullptr and the Ref compares equal to
/// nullptr. Copying is cheap. A Ref never keeps its target alive.
///
/// A Ref copied into a component by Instantiate (a field, a list, a struct, a bound listener's
/// captured target) is pointed at the copy when its target lies in the copied tree; one to
/// anything else stays as it is.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit, like a pointer

    /// From a live engine object or component of type T (or derived).
    template <class U>
    requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*> Ref(U& target)
        : life_(target.LivenessToken()), ptr_(&target) {  // NOLINT: implicit
        NoteCopy();
    }

    template <class U>
    requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*> Ref(U* target) {  // NOLINT: implicit
        if (target != nullptr) {
            life_ = target->LivenessToken();
            ptr_ = target;
            NoteCopy();
        }
    }

    /// Upcast from a Ref of a derived type.
    template <class U>
    requires(!std::is_same_v<U, T>) && std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : life_(other.life_),
    ptr_(other.ptr_) {  // NOLINT: implicit
        NoteCopy();
    }

    Ref(const Ref& other) : life_(other.life_), ptr_(other.ptr_) { NoteCopy(); }
    Ref(Ref&& other) noexcept : life_(std::move(other.life_)), ptr_(other.ptr_) { NoteCopy(); }
    Ref& operator=(const Ref& other) {
        life_ = other.life_;
        ptr_ = other.ptr_;
        NoteCopy();
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        life_ = std::move(other.life_);
        ptr_ = other.ptr_;
        NoteCopy();
        return *this;
    }
    ~Ref() {
        if (detail::copiedRefs != nullptr) detail::ForgetCopiedRef(this);
    }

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
    /// `target` is `owner` itself or a base of it (a class or an interface it implements).
    static Ref FromObject(Object& owner, T* target) {
        Ref out;
        if (target != nullptr) {
            out.life_ = owner.LivenessToken();
            out.ptr_ = target;
            out.NoteCopy();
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

    void NoteCopy() noexcept {
        if (detail::copiedRefs != nullptr && ptr_ != nullptr) detail::NoteCopiedRef(this, &Repoint);
    }
    // Works without T's definition: the copy is of the same type, so T sits at the same offset.
    static void Repoint(void* self, const CloneMap& map) {
        Ref& ref = *static_cast<Ref*>(self);
        if (ref.Get() == nullptr) return;
        void* moved = nullptr;
        Object* copy = detail::CopyOf(map, ref.life_.get(), static_cast<const void*>(ref.ptr_), &moved);
        if (copy == nullptr) return;
        ref.life_ = copy->LivenessToken();
        ref.ptr_ = static_cast<T*>(moved);
    }

    T& Checked() const {
        T* p = Get();
        if (p == nullptr) throw std::logic_error("engine::Ref: the referenced object has been destroyed");
        return *p;
    }

    std::shared_ptr<detail::Liveness> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
