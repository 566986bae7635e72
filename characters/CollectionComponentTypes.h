// The collection screens' component types as template and scene files hold them.
#pragma once

namespace plumvale {

/// Registers the character list and its cards, the level-up popup, the account page, the
/// encyclopedia and the profile picture panel with their fields and operations. Called by
/// RegisterCharactersComponentTypes; calling it again does nothing.
void RegisterCollectionComponentTypes();

}  // namespace plumvale
