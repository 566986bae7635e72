// The launching service's picture configuration (image banner and image notice): where it is
// fetched from, how its reply is read and which record of an entry a device shows.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumvale {

/// One picture record of an entry (`ImageNotice.Data`).
struct ImageNoticeData {
    /// Address of the picture, fetched as a texture.
    std::string imageurl;
    /// An in-app jump link ("UIJump://...") or a web address; may be empty.
    std::string link;

    friend bool operator==(const ImageNoticeData&, const ImageNoticeData&) = default;
};

/// One configured slide: its records by language name ("Korean", "English", ...) plus "default".
using ImageNoticeEntry = std::map<std::string, ImageNoticeData, std::less<>>;

/// Where the launching service is. Both are settings of the build's platform project; nothing
/// here is built in.
struct LaunchingServiceSettings {
    /// Scheme and host, e.g. "https://launching.example"; a trailing "/" is allowed.
    std::string baseAddress;
    /// The launching-service app key: 16 ASCII letters and digits.
    std::string appKey;
};

class LaunchingConfiguration {
public:
    static constexpr std::string_view kBannerSubKey = "launching.client.ImageBanner";
    static constexpr std::string_view kNoticeSubKey = "launching.client.ImageNotice";
    /// The entry member used when the device language has none.
    static constexpr std::string_view kDefaultKey = "default";

    /// The settings the banner and the notice fetch with; empty until configured (and after
    /// `Reset`). Main thread only.
    static void Configure(LaunchingServiceSettings settings);
    static const LaunchingServiceSettings& Settings();
    static void Reset();

    /// True for exactly 16 ASCII letters and digits.
    static bool IsValidAppKey(std::string_view appKey);

    /// "<base>/launching/v3.0/appkeys/<app key>/configurations?subKey=<subKey>". None when the
    /// base address is empty or the app key is malformed: the key is placed in the path as it
    /// stands, so anything but letters and digits would change the address.
    static std::optional<std::string> ConfigurationUrl(const LaunchingServiceSettings& settings,
                                                       std::string_view subKey);

    /// Reads a reply body. None when it is a JSON object without a "launching" member (the
    /// current entries stay). Otherwise the entries of "launching", a JSON array or a string
    /// holding the JSON text of one; a body or a list that is not well formed (not JSON, not an
    /// object, an entry that is not an object of records, a record member that is not text)
    /// gives no entries. Members of a record other than "imageurl" and "link" are ignored; a
    /// missing one reads as empty text.
    static std::optional<std::vector<ImageNoticeEntry>> ReadEntries(std::string_view body);

    /// The record a device with language `languageName` shows: the one under that name, else
    /// the one under "default"; none when the entry has neither.
    static const ImageNoticeData* PickRecord(const ImageNoticeEntry& entry, std::string_view languageName);
};

}  // namespace plumvale
