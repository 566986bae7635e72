// TutorialSettings: the fixed characters of the main tutorials, a data asset of the catalogue.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plumvale {

/// Loaded from "GameDatas/TutorialSettings.asset", a "json" data asset of type
/// "TutorialSettings":
///
///     {"representCharacter": "hero_bramble",
///      "roster": ["hero_bramble", "hero_cinder", ...]}
///
/// `roster` is the new player's party of the first main tutorial, in order: eight distinct ids
/// holding `representCharacter`; after the tutorial battle the roster is the representative
/// alone. A file that breaks these rules does not load.
struct TutorialSettings {
    static constexpr const char* kAssetTypeName = "TutorialSettings";
    static constexpr const char* kAddress = "GameDatas/TutorialSettings.asset";
    static constexpr std::size_t kRosterSize = 8;

    std::string representCharacter;
    std::vector<std::string> roster;

    /// Registers the type with the asset registry; harmless to repeat.
    static void RegisterAssetType();
};

void from_json(const nlohmann::json& j, TutorialSettings& value);

}  // namespace plumvale
