// The party screens' component types as template and scene files hold them.
#pragma once

namespace plumvale {

/// Registers, with the component registry, the party formation and its cards, the sort and filter
/// popups, the class summary, the party panel and the preset picker with the fields and
/// operations their files bind; and, each unless its type is registered already, the UI
/// toolkit's toggles, toggle groups, scroll views and recycling views and the game UI's press
/// button and tween holder that those files hold. Calling it again is harmless.
void RegisterCharactersComponentTypes();

}  // namespace plumvale
