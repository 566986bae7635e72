// The launching service's picture configuration: address, reply reader, record choice.
#include "startup/LaunchingConfiguration.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/ResetHooks.h"

namespace plumvale {

namespace {

// Keeps the launching service's settings, builds the configuration address from them, turns a
// reply into entries and picks the record for a language. The settings live in one function-local
// static reached through this accessor; its initialiser runs once, on first use, and that is also
// when `Reset` is registered as a hook. Address building, reading and picking work only on their
// arguments, so they need no prior `Configure`.
LaunchingServiceSettings& Current() {
    static LaunchingServiceSettings& settings = []() -> LaunchingServiceSettings& {
        static LaunchingServiceSettings created;
        engine::ResetHooks::Register("game_startup.LaunchingConfiguration", &LaunchingConfiguration::Reset);
        return created;
    }();
    return settings;
}

// False means only a wrong type. A missing or null member returns true and leaves `out` as it was,
// which is empty for the fresh record of `ReadList`; a number such as 5 fails and with it the
// whole list.
bool ReadText(const nlohmann::json& record, const char* name, std::string& out) {
    auto member = record.find(name);
    if (member == record.end() || member->is_null()) return true;
    if (!member->is_string()) return false;
    out = member->get<std::string>();
    return true;
}

// False when the list is not an array of objects of records.
bool ReadList(const nlohmann::json& list, std::vector<ImageNoticeEntry>& entries) {
    if (!list.is_array()) return false;
    for (const nlohmann::json& item : list) {
        if (!item.is_object()) return false;
        ImageNoticeEntry entry;
        for (const auto& [language, record] : item.items()) {
            if (!record.is_object()) return false;
            ImageNoticeData data;
            if (!ReadText(record, "imageurl", data.imageurl) || !ReadText(record, "link", data.link)) return false;
            entry.insert_or_assign(language, std::move(data));
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

void LaunchingConfiguration::Configure(LaunchingServiceSettings settings) { Current() = std::move(settings); }

const LaunchingServiceSettings& LaunchingConfiguration::Settings() { return Current(); }

void LaunchingConfiguration::Reset() { Current() = {}; }

bool LaunchingConfiguration::IsValidAppKey(std::string_view appKey) {
    if (appKey.size() != 16) return false;
    for (char c : appKey) {
        bool letterOrDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letterOrDigit) return false;
    }
    return true;
}

std::optional<std::string> LaunchingConfiguration::ConfigurationUrl(const LaunchingServiceSettings& settings,
                                                                    std::string_view subKey) {
    // `Settings()` before any `Configure` has an empty base address, so it ends here with no
    // address.
    if (settings.baseAddress.empty() || !IsValidAppKey(settings.appKey)) return std::nullopt;
    std::string url = settings.baseAddress;
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += "/launching/v3.0/appkeys/";
    url += settings.appKey;
    url += "/configurations?subKey=";
    url += subKey;
    return url;
}

std::optional<std::vector<ImageNoticeEntry>> LaunchingConfiguration::ReadEntries(std::string_view body) {
    std::vector<ImageNoticeEntry> entries;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return entries;
    auto launching = document.find("launching");
    // No value and an empty list are different answers: no value tells the caller to keep what it
    // has, an empty list replaces it with nothing.
    if (launching == document.end()) return std::nullopt;
    nlohmann::json inner;
    const nlohmann::json* list = &*launching;
    if (launching->is_string()) {
        // The member may be JSON text inside a JSON string, so it is parsed a second time; `inner`
        // is declared outside the block because `list` points to it afterwards.
        inner = nlohmann::json::parse(launching->get_ref<const std::string&>(), nullptr, false);
        if (inner.is_discarded()) return entries;
        list = &inner;
    }
    // `ReadList` may have added entries before it failed. If the third of three is malformed, the
    // first two are dropped as well.
    if (!ReadList(*list, entries)) entries.clear();
    return entries;
}

// The result points into `entry`, so it is valid only while that map and its record exist.
const ImageNoticeData* LaunchingConfiguration::PickRecord(const ImageNoticeEntry& entry,
                                                          std::string_view languageName) {
    if (auto found = entry.find(languageName); found != entry.end()) return &found->second;
    if (auto fallback = entry.find(kDefaultKey); fallback != entry.end()) return &fallback->second;
    return nullptr;
}

}  // namespace plumvale
