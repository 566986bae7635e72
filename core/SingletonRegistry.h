// Process-wide list of reset hooks of the singletons, so tests start from a clean process.
#pragma once

#include <functional>

namespace plumvale {

/// Each singleton type registers one hook the first time it creates or marks anything.
/// `ResetAllForTests` runs them all, and so does the engine's `engine::ResetHooks::RunAll`: every plain singleton is
/// dropped (and freed), and every component singleton forgets its instance and its shut-down mark. Main thread only;
/// not for product code.
class SingletonRegistry {
public:
    using ResetHook = void (*)();

    /// Adds a hook once; registering the same hook again does nothing.
    static void Register(ResetHook hook);

    /// Runs every registered hook, most recently registered first.
    static void ResetAllForTests();
};

}  // namespace plumvale
