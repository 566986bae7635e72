// The lobby's component types as template and scene files hold them.
#pragma once

namespace plumvale {

/// Registers, with the component registry, the stage party popup with its fields and operations,
/// after the party screens' types it holds (RegisterCharactersComponentTypes). Calling it again
/// does nothing.
void RegisterLobbyComponentTypes();

}  // namespace plumvale
