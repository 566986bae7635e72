// The in-memory platform account and its JSON form.
#include "engine/services/LocalPlatformAccount.h"

#include <array>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/StrictJson.h"

namespace engine {

namespace {

// Holds a platform account in memory and builds one from JSON. FromJsonFile loads the text and
// hands it to FromJson, which parses it, reads the members and checks the provider names against
// this list, stopping at the first problem. A failure comes back as an empty optional, with the
// reason written through `error`.
constexpr std::array<std::string_view, 3> kProviders = {"google", "facebook", "guest"};

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

}  // namespace

// Takes the values as given; provider names are checked in FromJson, not here or in the setters.
LocalPlatformAccount::LocalPlatformAccount(std::string userId, std::string accessToken,
                                           std::vector<std::string> mappedProviders, std::string lastProvider)
    : userId_(std::move(userId)),
      accessToken_(std::move(accessToken)),
      mappedProviders_(std::move(mappedProviders)),
      lastProvider_(std::move(lastProvider)) {}

// Assigning a fresh account clears all four values at once, the last provider included.
void LocalPlatformAccount::SignOut() { *this = LocalPlatformAccount(); }

bool LocalPlatformAccount::IsKnownProvider(std::string_view provider) {
    for (auto known : kProviders) {
        if (known == provider) return true;
    }
    return false;
}

std::optional<LocalPlatformAccount> LocalPlatformAccount::FromJson(std::string_view text, std::string* error) {
    // Parse without exceptions so that no parser message (which may quote the input, and with
    // it the token) reaches the caller.
    nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    // Empty text ends here too, so an empty file is reported as not being JSON.
    if (object.is_discarded()) {
        SetError(error, "the account file is not JSON");
        return std::nullopt;
    }
    // Text such as [] or 3 is valid JSON but has no members to read.
    if (!object.is_object()) {
        SetError(error, "the account file must hold one object");
        return std::nullopt;
    }
    LocalPlatformAccount account;
    // Every member may be left out or null; a missing one stays empty.
    try {
        account.userId_ = strict_json::ReadFieldOr(object, "userId", std::string());
        account.accessToken_ = strict_json::ReadFieldOr(object, "accessToken", std::string());
        account.mappedProviders_ = strict_json::ReadFieldOr(object, "mappedProviders", std::vector<std::string>());
        account.lastProvider_ = strict_json::ReadFieldOr(object, "lastProvider", std::string());
    } catch (const DataFormatError& e) {
        // Names the member and the types only, never a value.
        SetError(error, e.what());
        return std::nullopt;
    }
    // One unknown name refuses the whole account: ["guest", "x"] gives none, not an account mapped
    // to "guest" alone.
    for (const auto& provider : account.mappedProviders_) {
        if (!IsKnownProvider(provider)) {
            SetError(error, "unknown login provider \"" + provider + "\"");
            return std::nullopt;
        }
    }
    // Empty means there was no last login and passes. The last provider does not have to be among
    // the mapped ones.
    if (!account.lastProvider_.empty() && !IsKnownProvider(account.lastProvider_)) {
        SetError(error, "unknown login provider \"" + account.lastProvider_ + "\"");
        return std::nullopt;
    }
    return account;
}

std::optional<LocalPlatformAccount> LocalPlatformAccount::FromJsonFile(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        SetError(error, "cannot read the account file " + path);
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    return FromJson(content.str(), error);
}

}  // namespace engine
