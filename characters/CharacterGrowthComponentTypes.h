// The character management screen's component types as template and scene files hold them.
#pragma once

namespace plumvale {

/// Registers the management screen, its header, tabs, cards and popups and the formation's
/// character summary. Called by `RegisterCharactersComponentTypes`, after the game UI's types.
void RegisterCharacterGrowthComponentTypes();

}  // namespace plumvale
