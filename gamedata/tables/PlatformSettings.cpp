// Reading the platform settings asset.
#include "gamedata/tables/PlatformSettings.h"

#include <string>

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "core/RecordJson.h"

namespace plumvale {

// Turns the settings record into a struct by its field table and fetches the shared instance by
// address.
void from_json(const nlohmann::json& j, PlatformSettings& settings) { record::ReadJson(j, settings); }

std::shared_ptr<PlatformSettings> PlatformSettings::Load() {
    AddressablesManager* assets = AddressablesManager::Instance();
    // The key check comes before the load, so an absent manager or address ends in one warning and
    // null.
    if (assets == nullptr || !assets->CheckVaildKey(kAddress)) {
        PrintLog::LogWarning(std::string("The catalogue has no platform settings (") + kAddress + ")");
        return nullptr;
    }
    return assets->LoadAsset<PlatformSettings>(kAddress);
}

}  // namespace plumvale
