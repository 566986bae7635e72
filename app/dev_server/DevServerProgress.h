// The development server's player level: EXP gathered within a level and the level it raises.
#pragma once

#include <cstdint>

#include "app/dev_server/DevServerTables.h"
#include "app/dev_server/PlayerState.h"

namespace plumvale::devserver {

/// Adds `exp` to the EXP within the player's level, then raises the level while that EXP reaches
/// the level's `requireexp` of the user-level table, taking it off each time; never past the last
/// level row, where EXP goes on gathering (up to the 64-bit limit).
void GrantExp(PlayerState::Draft& draft, const DevServerTables& tables, std::int64_t exp);

}  // namespace plumvale::devserver
