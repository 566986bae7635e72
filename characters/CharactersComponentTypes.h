// The party screens' component types as template and scene files hold them.
#pragma once

namespace plumvale {

/// Registers, with the component registry, the party formation and its cards, the sort and filter
/// popups, the class summary, the party panel, the preset picker, the character management
/// screen with its tabs and popups, and the character summary, with the fields and
/// operations their files bind, after the game UI's components they stand on. Call before files
/// holding them are read; calling it again does nothing.
void RegisterCharactersComponentTypes();

}  // namespace plumvale
