// Registration of the definitions' data-asset types.
#include "gamedata/definitions/DefinitionAssetTypes.h"

#include "gamedata/definitions/CharacterSpotSO.h"
#include "gamedata/definitions/ConstValueSO.h"

namespace plumvale {

void RegisterDefinitionAssetTypes() {
    ConstValueSO::RegisterAssetType();
    CharacterSpotSO::RegisterAssetType();
}

}  // namespace plumvale
