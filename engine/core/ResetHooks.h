// engine::ResetHooks: the process-wide list of functions that put every module's global state
// back to its start, run by the test fixture between tests.
#pragma once

#include <functional>
#include <string>

#include "engine/core/HookId.h"

namespace engine {

/// A module registers its hook when its global state is first created (so the hook exists
/// whenever there is something to reset); registering under an existing name replaces that
/// hook. RunAll first resets engine_core's own state (random source, application settings and
/// requests), then runs the hooks in registration order; an exception is logged at error level
/// and the others still run. Hooks must not need a running engine.
class ResetHooks {
public:
    static HookId Register(std::string name, std::function<void()> hook);
    static void Unregister(HookId id);
    static void RunAll();
};

}  // namespace engine
