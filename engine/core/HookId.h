// The id type that the engine's registries (systems, reset hooks, destroy hooks, scene hooks)
// hand back for removing an entry.
#pragma once

#include <cstdint>

namespace engine {

/// 0 is never a valid id.
using HookId = std::uint64_t;

}  // namespace engine
