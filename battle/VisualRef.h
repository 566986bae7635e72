// VisualRef<T>: a unit's non-owning, resettable reference to the presentation that shows it.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"

namespace plumvale {

/// Refers to a visual without owning it: the presentation owns itself. Two forms:
/// - an engine component (or an interface it implements) through `engine::Ref<T>`; it reads
///   as none once the engine has destroyed the component;
/// - a plain object owned by a `std::shared_ptr` elsewhere (headless visuals, tests); it reads
///   as none once its last owner has dropped it.
/// The battle calls its visuals only through `Lock()`, so a gone or reset visual is skipped.
template <class T>
class VisualRef {
public:
    VisualRef() = default;
    VisualRef(std::nullptr_t) {}  // NOLINT: implicit, like a pointer

    VisualRef(engine::Ref<T> component) : component_(std::move(component)), isComponent_(true) {}  // NOLINT

    /// A live engine component that implements T.
    template <class U>
    requires std::is_base_of_v<engine::Object, U> && std::is_convertible_v<U*, T*> VisualRef(U& component)
        : VisualRef(engine::Ref<T>(component)) {}  // NOLINT

    template <class U>
    requires std::is_convertible_v<U*, T*> VisualRef(const std::shared_ptr<U>& owned)
        : owned_(std::shared_ptr<T>(owned)), raw_(owned.get()) {}  // NOLINT

    /// The visual for the duration of one call, or null when there is none. For an engine
    /// component the result does not own it (engine destruction is deferred to the frame end).
    std::shared_ptr<T> Lock() const {
        if (isComponent_) {
            T* target = component_.Get();
            return target != nullptr ? std::shared_ptr<T>(std::shared_ptr<void>(), target) : nullptr;
        }
        return owned_.lock();
    }

    /// The visual without taking a share of it, or null when there is none: for a call during
    /// which the visual cannot lose its last owner (an engine component is never freed inside a
    /// frame; a visual owned elsewhere must not drop its own owner from inside the call). Reads
    /// no reference count, so the battle's per-frame reports cost no atomic operation.
    T* Peek() const {
        if (isComponent_) return component_.Get();
        return owned_.expired() ? nullptr : raw_;
    }

    T* Get() const { return Lock().get(); }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }

    void Reset() {
        component_.Reset();
        owned_.reset();
        raw_ = nullptr;
        isComponent_ = false;
    }

private:
    engine::Ref<T> component_;
    std::weak_ptr<T> owned_;
    T* raw_ = nullptr;
    bool isComponent_ = false;
};

}  // namespace plumvale
