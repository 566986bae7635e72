// Reset hooks of the singletons.
#include "core/SingletonRegistry.h"

#include "engine/core/ResetHooks.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace plumvale {
namespace {

struct Hooks {
    std::recursive_mutex mutex;
    std::vector<SingletonRegistry::ResetHook> list;
};

Hooks& State() {
    static Hooks hooks;
    return hooks;
}

}  // namespace

void SingletonRegistry::Register(ResetHook hook) {
    Hooks& s = State();
    std::lock_guard lock(s.mutex);
    if (s.list.empty()) {
        // The engine's test reset (the fixture between tests) resets the singletons too.
        engine::ResetHooks::Register("plumvale.Singletons", [] { SingletonRegistry::ResetAllForTests(); });
    }
    if (std::find(s.list.begin(), s.list.end(), hook) == s.list.end()) s.list.push_back(hook);
}

void SingletonRegistry::ResetAllForTests() {
    Hooks& s = State();
    std::vector<ResetHook> hooks;
    {
        std::lock_guard lock(s.mutex);
        hooks = s.list;
    }
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
}

}  // namespace plumvale
