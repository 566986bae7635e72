// Registration of the asset types the static data layer loads from the catalogue.
#pragma once

namespace plumvale {

/// Registers, once per process: the definitions' asset types (RegisterDefinitionAssetTypes),
/// the "json" data asset types "StageData", "SD_VideoList" and
/// "BattleMode_PrioritySO", and the asset kind "language" (a file in the JSON form of
/// engine::LanguageSource, loaded as one) unless a kind of that name exists already.
/// `GameDataManager::LoadAllDatas` calls it; calling it again is harmless.
class GameDataAssetTypes {
public:
    static void Register();
};

}  // namespace plumvale
