// The lobby scene's content: the lobby hub with its panels, made into every lobby scene the engine
// loads, so the start-up and battle libraries below the lobby load the scene without knowing it.
#pragma once

namespace plumvale {

/// Registers the lobby's component types and, once per engine, a hook that makes the lobby
/// template under the "SafeArea" of the scene's "Canvas" whenever the scene "Lobby" loads (a
/// scene without that canvas gets it at its root, logged). Main thread only.
void InstallLobbyScene();

/// The lobby hub's template.
inline constexpr const char* kLobbyTemplate = "GUI/Prefabs/Lobby/Lobby.prefab";

}  // namespace plumvale
