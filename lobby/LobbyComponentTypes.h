// The lobby's component types as template and scene files hold them.
#pragma once

namespace plumvale {

/// Registers, with the component registry, the lobby hub, its stamina bar and refill popup, the
/// village maps, the stage detail with the sweep, the settings menu with its background tab and
/// the stage party popup, with their fields and operations, after the party screens' types they
/// hold (RegisterCharactersComponentTypes). Calling it again does nothing.
void RegisterLobbyComponentTypes();
/// The maze panel's, the dungeon panel's and the theme theatre's types; part of the above.
void RegisterMazeComponentTypes();

}  // namespace plumvale
