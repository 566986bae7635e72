// Reading the main tutorials' fixed characters.
#include "lobby/TutorialSettings.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/StrictJson.h"
#include "engine/assets/AssetRegistry.h"

namespace plumvale {

// Registers the settings as a JSON asset type and parses them by reading both fields, then
// throwing std::invalid_argument unless the roster rules hold.
void TutorialSettings::RegisterAssetType() {
    engine::AssetRegistry::RegisterJsonType<TutorialSettings>(kAssetTypeName);
}

void from_json(const nlohmann::json& j, TutorialSettings& value) {
    strict_json::ReadField(j, "representCharacter", value.representCharacter);
    strict_json::ReadField(j, "roster", value.roster);
    const std::set<std::string> distinct(value.roster.begin(), value.roster.end());
    // The set collapses repeated ids: eight entries with one repeated give 7 against 8, and the
    // load fails.
    if (value.roster.size() != TutorialSettings::kRosterSize || distinct.size() != value.roster.size() ||
        distinct.count("") != 0) {
        throw std::invalid_argument("TutorialSettings: the roster must hold eight distinct character ids");
    }
    // Both fields are already written when either check throws, so `value` is not usable after an
    // exception.
    if (distinct.count(value.representCharacter) == 0) {
        throw std::invalid_argument("TutorialSettings: the roster must hold the representative character");
    }
}

}  // namespace plumvale
