// Registration of the static data layer's asset types.
#include "gamedata/tables/GameDataAssetTypes.h"

#include <memory>
#include <typeindex>

#include "engine/assets/AssetRegistry.h"
#include "engine/text/LanguageSource.h"
#include "gamedata/definitions/DefinitionAssetTypes.h"
#include "gamedata/tables/BattleMode_PrioritySO.h"
#include "gamedata/tables/PlatformSettings.h"
#include "gamedata/tables/SD_VideoList.h"
#include "gamedata/tables/StageData.h"

namespace plumvale {

// Tells the asset registry how to turn stored bytes into the static data layer's objects. Plain
// JSON types are registered by name, while language files get a loader function of their own. It
// has to run before such assets are first loaded.
void GameDataAssetTypes::Register() {
    using engine::AssetRegistry;
    RegisterDefinitionAssetTypes();
    AssetRegistry::RegisterJsonType<StageData>("StageData");
    AssetRegistry::RegisterJsonType<SD_VideoList>("SD_VideoList");
    AssetRegistry::RegisterJsonType<BattleMode_PrioritySO>("BattleMode_PrioritySO");
    AssetRegistry::RegisterJsonType<PlatformSettings>("PlatformSettings");
    // The check covers both the kind and the type name below: when the kind exists already, its
    // loader stays and neither is registered here.
    if (!AssetRegistry::HasKind("language")) {
        AssetRegistry::RegisterKind(
            "language",
            [](const engine::CatalogueEntry&, std::string&& bytes, std::string&) -> std::optional<engine::LoadedAsset> {
                auto source = std::make_shared<engine::LanguageSource>(engine::LanguageSource::FromJson(bytes));
                // The object and its type index are given separately, so change both together.
                return engine::LoadedAsset{std::move(source), std::type_index(typeid(engine::LanguageSource))};
            });
        AssetRegistry::RegisterTypeName<engine::LanguageSource>("LanguageSource");
    }
}

}  // namespace plumvale
