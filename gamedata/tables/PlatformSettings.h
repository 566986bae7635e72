// The platform project's settings: the configuration asset of the catalogue that the launcher
// hands to the platform SDK wrapper, the rewarded videos, the launching service and its community
// button.
#pragma once

#include <memory>
#include <string>
#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"

namespace plumvale {

/// Stored form of the asset: a JSON object with every field below as text (all required).
/// The two keys are secrets: nothing logs them.
struct PlatformSettings {
    static constexpr const char* kAddress = "GameDatas/PlatformSettings.asset";

    /// The platform project's application id.
    std::string appId;
    /// The SDK's log-and-crash logger key (16 letters and digits).
    std::string loggerAppKey;
    /// The game's store page, opened by the update dialog.
    std::string storeUrl;
    /// The advertising unit of the rewarded video.
    std::string adRewardUnitId;
    /// The launching service of the image banner and notice: its address and app key.
    std::string launchingAddress;
    std::string launchingAppKey;
    /// The community board page of the launcher's community button.
    std::string cafeUrl;

    /// The catalogue's settings (cached by the asset loader, so a change to them is what later
    /// loads get); none, with a warning, when the catalogue holds none. Needs the data asset types
    /// registered (GameDataAssetTypes).
    static std::shared_ptr<PlatformSettings> Load();

    friend void from_json(const nlohmann::json& j, PlatformSettings& settings);

private:
    friend constexpr auto RecordFields(const PlatformSettings*) {
        return std::tuple(record::Member("appId", &PlatformSettings::appId),
                          record::Member("loggerAppKey", &PlatformSettings::loggerAppKey),
                          record::Member("storeUrl", &PlatformSettings::storeUrl),
                          record::Member("adRewardUnitId", &PlatformSettings::adRewardUnitId),
                          record::Member("launchingAddress", &PlatformSettings::launchingAddress),
                          record::Member("launchingAppKey", &PlatformSettings::launchingAppKey),
                          record::Member("cafeUrl", &PlatformSettings::cafeUrl));
    }
};

}  // namespace plumvale
