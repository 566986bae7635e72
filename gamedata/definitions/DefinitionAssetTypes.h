// Registration of the data-asset types of the definitions with the asset catalogue.
#pragma once

namespace plumvale {

/// Registers "ConstValueSO" and "CharacterSpotSO" as "json" data-asset types. Harmless to
/// repeat; start-up calls it before the first load of either asset.
void RegisterDefinitionAssetTypes();

}  // namespace plumvale
