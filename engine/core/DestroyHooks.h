// engine::DestroyHooks: process-wide notification when any component of a given type is
// destroyed (the singleton bases use it to notice that their type has shut down).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/HookId.h"

namespace engine {

/// Hooks run at the actual destruction of each matching component (its dynamic type is T or
/// derived), right after its OnDestroy, while it is still readable; also for components
/// destroyed by a scene load or engine teardown. Registered hooks survive engines and resets;
/// remove temporary ones with Remove. An exception from a hook is logged at error level.
class DestroyHooks {
public:
    template <class T>
    static HookId OnDestroyed(std::function<void(T&)> hook) {
        return Add(&Matches<T>, [hook = std::move(hook)](Component& component) {
            if (auto* t = dynamic_cast<T*>(&component)) hook(*t);
        });
    }
    static void Remove(HookId id);

    /// Engine use: runs every hook for `component`.
    static void Fire(Component& component);

private:
    template <class T>
    static bool Matches(Component& component) {
        return dynamic_cast<T*>(&component) != nullptr;
    }
    /// `matches` tells, once per dynamic type, whether the hook concerns that type's components.
    static HookId Add(bool (*matches)(Component&), std::function<void(Component&)> hook);
};

}  // namespace engine
