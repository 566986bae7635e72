// The draw presentations' component types as template and scene files hold them.
#pragma once

namespace plumvale {

/// Registers, with the component registry, the character draw presentation with its large view
/// and cards, and the star-candy draw presentation with its item slots, with the fields and
/// operations their files bind. Needs the game UI's components registered first; calling it again
/// does nothing.
void RegisterGachaDirectingComponentTypes();

}  // namespace plumvale
