// engine::ResetHooks: the process-wide list of functions that put process-wide state back to
// its start, run by the test fixture between tests.
#pragma once

#include <functional>
#include <string>

#include "engine/core/HookId.h"

namespace engine {

/// Which state goes where:
/// - Per engine (EngineModules.h): state that lives with the frame loop, such as the HTTP
///   client's transfers, tweens, UI pointer state, media and pools. It is made on first use and
///   destroyed with the Engine, so a fresh engine per test is its reset; it has no hook here.
/// - Process-wide (here): state that outlives engines: engine_core's random source and
///   application settings and requests, the preferences store, localization, the platform
///   stand-ins and the game's singletons.
///
/// A module registers its hook when its process-wide state is first created (so the hook exists
/// whenever there is something to reset), under a name "<library>.<Thing>" as engine modules are
/// named; registering under an existing name replaces that hook. RunAll first resets
/// engine_core's own state, then the running engine's modules, if there is an engine
/// (EngineModules::ResetAll), then runs the hooks in registration order; an exception is logged
/// at error level and the others still run. Hooks must not need a running engine.
class ResetHooks {
public:
    static HookId Register(std::string name, std::function<void()> hook);
    static void Unregister(HookId id);
    static void RunAll();
};

}  // namespace engine
