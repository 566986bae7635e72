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

}  // namespace plumvale
