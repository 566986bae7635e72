// The component types of the player services' screens (attendance, events, achievements, the
// push consent popup and the advertisement centre) as template and scene files hold them.
#pragma once

namespace plumvale {

/// Registers, with the component registry, the screens above with their fields and operations,
/// after the game UI's and the start-up's types they hold. Calling it again does nothing.
void RegisterPlayerServiceComponentTypes();

}  // namespace plumvale
