// The game's side of the story runtime: what must be ready before one of its scripts plays, and
// the lobby as the story commands and the story screen reach it.
#pragma once

namespace plumvale {

class LobbyHub;

/// The catalogue's configuration of the story runtime with the game's own UIs, actors and
/// spawned objects.
inline constexpr const char* kStoryConfigurationAddress = "StoryEngine/GameConfiguration";
/// The script variable that holds the player's nickname.
inline constexpr const char* kStoryUserNameVariable = "UserName";

/// Registers the lobby's component types (the templates of the game configuration hold them) and
/// the game's script commands, and points the runtime at the game configuration. Safe to call
/// before every start; main thread, with a running engine.
void PrepareStoryRuntime();

/// The lobby hub of the loaded scenes (inactive ones included), or none.
LobbyHub* FindLobbyHub();
/// Plays the lobby's music; nothing without a lobby or when it has no music.
void PlayLobbyMusic();
/// Sets the runtime's music and effect volumes to the stored ones, 0 for a sound that is off.
/// Needs the runtime up.
void ApplyStorySoundSettings();

}  // namespace plumvale
