// Start-up loading of the static data and its configuration assets.
#include "gamedata/tables/GameDataManager.h"

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/text/LanguageSource.h"
#include "engine/text/Localization.h"
#include "gamedata/definitions/CharacterOverallCalculator.h"
#include "gamedata/tables/BattleModePriority.h"
#include "gamedata/tables/GameDataAssetTypes.h"
#include "gamedata/tables/StaticDataFatalBox.h"

namespace plumvale {

namespace {

// Brings up the static data in a fixed order: asset types, configuration assets, then the tables.
// Each configuration step that yields null reports through ShowConfigurationFailure and ends the
// load.
void ShowConfigurationFailure(const std::string& address) {
    PrintLog::LogError("[GameDataManager] The configuration asset " + address + " did not load");
    StaticDataFatalBox::AddDataErrorMessage(&AllSheetData::ApplicationQuit);
}

}  // namespace

void GameDataManager::LoadAllDatas() {
    // Tables that failed to decode still count as set, since AllSheetData keeps the failure as
    // state; a configuration failure returns earlier, so a later call starts over.
    if (sheetdata) return;
    GameDataAssetTypes::Register();

    if (CharacterOverallCalculator::Get_ConstValue() == nullptr) {
        ShowConfigurationFailure(CharacterOverallCalculator::kConstValueAddress);
        return;
    }
    BattleModePriority::LoadPriority();
    if (BattleModePriority::priority() == nullptr) {
        ShowConfigurationFailure(BattleModePriority::kAddress);
        return;
    }
    if (!externalSourceAdded) {
        auto source = AddressablesManager::Instance()->LoadAsset<engine::LanguageSource>(kExternalLocalizationAddress);
        if (source == nullptr) {
            ShowConfigurationFailure(kExternalLocalizationAddress);
            return;
        }
        engine::Localization::AddSource(std::move(source));
        // Kept apart from sheetdata so that a repeated load cannot add the source twice.
        externalSourceAdded = true;
    }
    // Comes last, so non-null tables mean the configuration loaded; whether they decoded is told
    // by Failed.
    sheetdata = std::make_unique<AllSheetData>();
}

}  // namespace plumvale
