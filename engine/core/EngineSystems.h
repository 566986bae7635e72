// engine::EngineSystems: the process-wide registry of per-frame systems through which other
// engine modules (HTTP pump, tweens, UI input, audio) plug into the frame loop. It holds
// functions only; the state they work on is per engine (EngineModules).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/HookId.h"

namespace engine {

/// Where in Engine::Tick a system runs (see the frame order in Engine.h).
enum class SystemPhase {
    /// After this frame's input events are available (Input::FrameEvents); UI pointer handling.
    Input,
    /// Before Start/Update; the HTTP client pumps here so replies are handled in updates.
    FrameStart,
    /// After routines resumed; tweens advance here.
    AfterRoutines,
    /// After LateUpdate.
    Late,
    /// After end-of-frame waits, before the deferred destroys.
    EndOfFrame,
};

/// Systems are registered once per process (e.g. when a module's state is first created) and
/// run in every Engine::Tick of whatever engine is running, ordered by phase, then by `order`,
/// then by registration. A system finds the running engine's module state with
/// EngineModules::Find and does nothing when there is none yet. The registry is not cleared by
/// ResetHooks. An exception from a system is logged at error level and the frame goes on.
class EngineSystems {
public:
    using Function = std::function<void()>;

    /// Registers `function` under `name`; a system already registered under that name is
    /// replaced (same id kept).
    static HookId Register(SystemPhase phase, std::string name, Function function, int order = 0);
    static void Unregister(HookId id);
    static bool IsRegistered(std::string_view name);

    /// Engine use: runs every system of `phase` (a snapshot; changes apply from the next run).
    static void Run(SystemPhase phase);
};

}  // namespace engine
