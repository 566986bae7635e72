// A platform account kept in memory: set by tests, or read from a JSON file by the demo.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/IPlatformAccount.h"

namespace engine {

/// The local stand-in for the platform SDK's login. Starts signed out (every value empty).
///
/// JSON form (every member optional; a missing or null one stays empty):
///
///     {"userId": "u-1", "accessToken": "...", "mappedProviders": ["guest"], "lastProvider": "guest"}
///
/// Providers are the SDK's names "google", "facebook" and "guest"; any other name is refused.
/// Reading errors never repeat the token.
class LocalPlatformAccount : public IPlatformAccount {
public:
    LocalPlatformAccount() = default;
    LocalPlatformAccount(std::string userId, std::string accessToken, std::vector<std::string> mappedProviders,
                         std::string lastProvider);

    std::string UserId() const override { return userId_; }
    std::string AccessToken() const override { return accessToken_; }
    std::vector<std::string> MappedProviders() const override { return mappedProviders_; }
    std::string LastProvider() const override { return lastProvider_; }

    void SetUserId(std::string userId) { userId_ = std::move(userId); }
    void SetAccessToken(std::string accessToken) { accessToken_ = std::move(accessToken); }
    void SetMappedProviders(std::vector<std::string> providers) { mappedProviders_ = std::move(providers); }
    void SetLastProvider(std::string provider) { lastProvider_ = std::move(provider); }
    /// Back to signed out.
    void SignOut();

    /// True for "google", "facebook" and "guest".
    static bool IsKnownProvider(std::string_view provider);

    /// Reads the JSON form. None, with the reason in `error` (when given), for text that is
    /// not JSON, not an object, has a member of the wrong type (named with its path, e.g.
    /// "mappedProviders[1]: expected a text, got number") or names an unknown provider.
    static std::optional<LocalPlatformAccount> FromJson(std::string_view text, std::string* error = nullptr);
    /// Reads the JSON form from a file; none when the file cannot be read or does not parse.
    static std::optional<LocalPlatformAccount> FromJsonFile(const std::string& path, std::string* error = nullptr);

private:
    std::string userId_;
    std::string accessToken_;
    std::vector<std::string> mappedProviders_;
    std::string lastProvider_;
};

}  // namespace engine
