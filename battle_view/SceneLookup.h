// SceneLookup<T>: a scene component (or an interface one implements) found by type on first use
// and kept through a checked handle; looked up again once the kept one is gone.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/RememberedCast.h"

namespace plumvale {

template <class T>
class SceneLookup {
public:
    /// The kept one while it lives, else the first T on an active object, else null.
    T* Get() {
        if (T* kept = ref_.Get()) return kept;
        // Answered by the engine's registry of T: a miss costs no more than a hit.
        ref_ = engine::Engine::Current().FindObjectRefOfType<T>();
        return ref_.Get();
    }
    /// Makes `target` the kept one (a setter of a found-by-type property).
    void Set(T* target) {
        ref_ = nullptr;
        if (auto* owner = engine::RememberedCast<engine::Object>(target)) {
            ref_ = engine::Ref<T>::FromObject(*owner, target);
        }
    }

private:
    engine::Ref<T> ref_;
};

/// A checked handle to an interface that an engine object implements; empty for a plain object.
template <class T>
engine::Ref<T> RefTo(T& target) {
    auto* owner = engine::RememberedCast<engine::Object>(&target);
    return owner != nullptr ? engine::Ref<T>::FromObject(*owner, &target) : engine::Ref<T>();
}

}  // namespace plumvale
