// Installing the local services, and the reader of their settings file (described in the header).
#include "engine/services/LocalServices.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/StrictJson.h"
#include "engine/services/Services.h"

namespace engine {

// Record readers for the strict JSON reader, found by argument-dependent lookup.
static void from_json(const nlohmann::json& j, LaunchingInfo& out) {
    strict_json::ReadField(j, "status", out.status);
    strict_json::ReadField(j, "serverAddress", out.serverAddress);
}

// These readers are static members of the engine namespace rather than of the unnamed one below,
// because argument-dependent lookup would not find them there.
static void from_json(const nlohmann::json& j, TermsContent& out) {
    strict_json::ReadField(j, "termsContentSeq", out.termsContentSeq);
    strict_json::ReadField(j, "name", out.name);
    strict_json::ReadField(j, "required", out.required);
    strict_json::ReadField(j, "agreePush", out.agreePush);
    strict_json::ReadField(j, "agreed", out.agreed);
}

static void from_json(const nlohmann::json& j, PushAgreement& out) {
    strict_json::ReadField(j, "pushEnabled", out.pushEnabled);
    strict_json::ReadField(j, "adAgreement", out.adAgreement);
    strict_json::ReadField(j, "adAgreementNight", out.adAgreementNight);
}

// Reads the platform section. The launching info, terms and push agreement inside it go through
// the readers above.
static void from_json(const nlohmann::json& j, LocalPlatformSdk::Settings& out) {
    strict_json::ReadField(j, "initializeError", out.initializeError);
    strict_json::ReadField(j, "launching", out.launching);
    strict_json::ReadField(j, "lastProvider", out.lastProvider);
    // Refused here because the SDK's constructor copies the name into its account without a check.
    // An empty name means no earlier login and passes.
    if (!out.lastProvider.empty() && !LocalPlatformAccount::IsKnownProvider(out.lastProvider)) {
        throw DataFormatError(501, "lastProvider", "unknown login provider");
    }
    strict_json::ReadField(j, "loginError", out.loginError);
    strict_json::ReadField(j, "userId", out.userId);
    strict_json::ReadField(j, "accessToken", out.accessToken);
    strict_json::ReadField(j, "termsViewError", out.termsViewError);
    strict_json::ReadField(j, "termsQueryError", out.termsQueryError);
    strict_json::ReadField(j, "terms", out.terms);
    strict_json::ReadField(j, "pushQueryError", out.pushQueryError);
    strict_json::ReadField(j, "pushRegisterError", out.pushRegisterError);
    strict_json::ReadField(j, "push", out.push);
    strict_json::ReadField(j, "mappingError", out.mappingError);
    strict_json::ReadField(j, "logoutError", out.logoutError);
    strict_json::ReadField(j, "withdrawError", out.withdrawError);
    strict_json::ReadField(j, "contactUrl", out.contactUrl);
}

static void from_json(const nlohmann::json& j, LocalRewardedAds::Settings& out) {
    strict_json::ReadField(j, "fill", out.fill);
    strict_json::ReadField(j, "earnReward", out.earnReward);
}

static void from_json(const nlohmann::json& j, LocalAnalytics::Settings& out) {
    strict_json::ReadField(j, "dependenciesAvailable", out.dependenciesAvailable);
}

static void from_json(const nlohmann::json& j, LocalDevice::Settings& out) {
    // The target is an optional: without a value, LocalDevice measures the disk instead. The two
    // orientations are not read from the file and keep their defaults.
    strict_json::ReadField(j, "freeDiskSpaceMegabytes", out.freeDiskSpaceMegabytes);
}

namespace {

/// Reads an optional section into `out`, leaving the defaults when it is left out.
template <typename T>
void ReadSection(const nlohmann::json& root, const char* name, T& out) {
    // The section is read into a fresh value and moved over `out` when complete, so an error while
    // reading leaves `out` as it was.
    std::optional<T> section;
    strict_json::ReadOptionalField(root, name, section);
    if (section) out = std::move(*section);
}

}  // namespace

// Creates the five local services and registers them as the current ones. Notifications take no
// settings. `settings` is this function's own copy, so the platform part can be moved out of it.
LocalServices LocalServices::Install(Settings settings) {
    // The values are matched by position: platform, ads, analytics, notifications, device.
    LocalServices installed{
        std::make_shared<LocalPlatformSdk>(std::move(settings.platform)),
        std::make_shared<LocalRewardedAds>(settings.ads),
        std::make_shared<LocalAnalytics>(settings.analytics),
        std::make_shared<LocalNotifications>(),
        std::make_shared<LocalDevice>(settings.device),
    };
    Services::SetPlatform(installed.platform);
    Services::SetRewardedAds(installed.ads);
    Services::SetAnalytics(installed.analytics);
    Services::SetNotifications(installed.notifications);
    Services::SetDevice(installed.device);
    // The returned pointers lead to the same objects that were registered, so a caller can script
    // answers and read records through them while the program uses the services.
    return installed;
}

// Turns the settings text into Settings, throwing DataFormatError for text that is not JSON.
// Sections left out keep their defaults, so {} gives the same settings as a default-constructed
// Settings.
LocalServices::Settings LocalServices::ReadSettings(std::string_view json) {
    // Parsed without exceptions: the parser's own messages may quote the text, token included.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    // Empty text is not valid JSON either and ends here, so an empty file is an error while {} is
    // not.
    if (root.is_discarded()) throw DataFormatError(101, {}, "the settings file is not valid JSON");
    // Valid JSON of another kind, such as [], is turned away before the sections are looked up by
    // name.
    if (!root.is_object()) strict_json::Fail(root, "an object");
    Settings settings;
    // Sections are read in this fixed order, so with errors in both "platform" and "device" the
    // one in "platform" is reported.
    ReadSection(root, "platform", settings.platform);
    ReadSection(root, "ads", settings.ads);
    ReadSection(root, "analytics", settings.analytics);
    ReadSection(root, "device", settings.device);
    return settings;
}

// Loads the whole file and leaves the checks to ReadSettings. A file that cannot be opened throws
// instead of giving default settings, so a wrong path does not pass unnoticed.
LocalServices::Settings LocalServices::ReadSettingsFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw DataFormatError(102, {}, "cannot read the settings file " + path);
    std::ostringstream content;
    content << file.rdbuf();
    return ReadSettings(content.str());
}

}  // namespace engine
