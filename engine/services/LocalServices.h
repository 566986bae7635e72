// The local stand-ins of every platform service, installed together, and their settings file.
//
// The settings file is one JSON object; each section may be left out (its defaults apply),
// but a section that is present lists every field, with the JSON type shown (a wrong type or
// a missing field is refused; texts and lists may be null). Error codes are 0 for success.
//
//     {
//       "platform": {
//         "initializeError": 0,
//         "launching": {"status": 200, "serverAddress": "https://game.example/"},
//         "lastProvider": "guest",            // "" for a first run; else "google", "facebook", "guest"
//         "loginError": 0,                    // 7: the account is banned
//         "userId": "local-user",             // the account a successful login signs in to
//         "accessToken": "local-token",
//         "termsViewError": 0,
//         "termsQueryError": 0,
//         "terms": [{"termsContentSeq": 1, "name": "Service", "required": true,
//                    "agreePush": false, "agreed": true}],
//         "pushQueryError": 0,
//         "pushRegisterError": 0,
//         "push": {"pushEnabled": false, "adAgreement": false, "adAgreementNight": false},
//         "mappingError": 0,                  // 3302: already mapped to another account
//         "logoutError": 0,
//         "withdrawError": 0,
//         "contactUrl": "https://help.example/"
//       },
//       "ads": {"fill": true, "earnReward": true},
//       "analytics": {"dependenciesAvailable": true},
//       "device": {"freeDiskSpaceMegabytes": 4096}    // null: measure the data folder's disk
//     }
//
// A launching status of 201 or 300 asks for an update, 204 means not ready, 301 blocked and
// any other value but 200, 202 and 203 maintenance. Reading errors name the field, never its
// value, so no token in the file reaches a log.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/LocalPlatformSdk.h"
#include "engine/services/LocalRewardedAds.h"

namespace engine {

/// The installed stand-ins, for the caller (a test or the demo) to script and read.
struct LocalServices {
    struct Settings {
        LocalPlatformSdk::Settings platform;
        LocalRewardedAds::Settings ads;
        LocalAnalytics::Settings analytics;
        LocalDevice::Settings device;
    };

    std::shared_ptr<LocalPlatformSdk> platform;
    std::shared_ptr<LocalRewardedAds> ads;
    std::shared_ptr<LocalAnalytics> analytics;
    std::shared_ptr<LocalNotifications> notifications;
    std::shared_ptr<LocalDevice> device;

    /// Makes a local implementation of every service and registers it with `Services`; the
    /// device clock is left as it is.
    static LocalServices Install(Settings settings = {});

    /// Reads the settings file's text. Throws DataFormatError naming the offending field.
    static Settings ReadSettings(std::string_view json);
    /// Reads the settings file; throws DataFormatError also when it cannot be read.
    static Settings ReadSettingsFile(const std::string& path);
};

}  // namespace engine
