// The guided tutorials' start-up registration: their component types and the manager, mask and
// tutorial battle strategy put in place of the headless defaults.
#pragma once

namespace plumvale {

/// Registers the tutorial, its steps and the character focus with the component registry (their
/// fields as scene files set them). Calling it again does nothing.
void RegisterTutorialComponentTypes();

/// At start-up, main thread: the component types above and the settings asset's type; the
/// tutorial manager and the mask registered with TutorialHooks and LobbyHooks; the tutorial battle's result
/// strategy registered with BattleResultHooks. Calling it again registers the same again.
void RegisterTutorialSystem();

/// Once per engine, after the lobby's own hook (InstallLobbyScene, called first): the lobby's
/// tutorials made into every lobby scene when it loads, and the tutorial battle's into the battle
/// scene while the player has not finished the tutorial; their steps name the scene's controls.
/// The lobby's sub tutorials are then checked as the lobby checks its own. Main thread only.
void InstallTutorialScenes();

/// The tutorials' templates of the two scenes.
inline constexpr const char* kLobbyTutorialsTemplate = "Prefabs/Tutorial/Tutorial_Lobby.prefab";
inline constexpr const char* kBattleTutorialsTemplate = "Prefabs/Tutorial/Tutorial_InGame.prefab";

}  // namespace plumvale
