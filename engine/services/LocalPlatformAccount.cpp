// The in-memory platform account and its JSON form.
#include "engine/services/LocalPlatformAccount.h"

#include <array>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr std::array<std::string_view, 3> kProviders = {"google", "facebook", "guest"};

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

/// Reads an optional text member; false when it is present with another type.
bool ReadText(const nlohmann::json& object, const char* name, std::string& out, std::string* error) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) {
        SetError(error, std::string("member \"") + name + "\" must be a text");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

LocalPlatformAccount::LocalPlatformAccount(std::string userId, std::string accessToken,
                                           std::vector<std::string> mappedProviders, std::string lastProvider)
    : userId_(std::move(userId)),
      accessToken_(std::move(accessToken)),
      mappedProviders_(std::move(mappedProviders)),
      lastProvider_(std::move(lastProvider)) {}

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
    if (object.is_discarded()) {
        SetError(error, "the account file is not JSON");
        return std::nullopt;
    }
    if (!object.is_object()) {
        SetError(error, "the account file must hold one object");
        return std::nullopt;
    }
    LocalPlatformAccount account;
    if (!ReadText(object, "userId", account.userId_, error) ||
        !ReadText(object, "accessToken", account.accessToken_, error) ||
        !ReadText(object, "lastProvider", account.lastProvider_, error)) {
        return std::nullopt;
    }
    if (auto it = object.find("mappedProviders"); it != object.end() && !it->is_null()) {
        if (!it->is_array()) {
            SetError(error, "member \"mappedProviders\" must be a list of texts");
            return std::nullopt;
        }
        for (const auto& entry : *it) {
            if (!entry.is_string()) {
                SetError(error, "member \"mappedProviders\" must be a list of texts");
                return std::nullopt;
            }
            account.mappedProviders_.push_back(entry.get<std::string>());
        }
    }
    for (const auto& provider : account.mappedProviders_) {
        if (!IsKnownProvider(provider)) {
            SetError(error, "unknown login provider \"" + provider + "\"");
            return std::nullopt;
        }
    }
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
