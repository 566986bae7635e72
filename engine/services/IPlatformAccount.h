// The signed-in platform account as the game reads it from the platform SDK.
#pragma once

#include <string>
#include <vector>

namespace engine {

/// What the platform SDK tells about its current login. Every call reads the current state;
/// nothing is cached by callers. Main thread only.
class IPlatformAccount {
public:
    virtual ~IPlatformAccount() = default;

    /// The platform user id of the signed-in account; "" when nobody is signed in.
    virtual std::string UserId() const = 0;
    /// The access token of the current login; "" when nobody is signed in. A secret: callers
    /// pass it to the game server's authorization only and never log or store it.
    virtual std::string AccessToken() const = 0;
    /// The login providers mapped to the account ("google", "facebook", "guest"), in the
    /// platform's order; empty when nobody is signed in.
    virtual std::vector<std::string> MappedProviders() const = 0;
    /// The provider of the last login; "" when there was none.
    virtual std::string LastProvider() const = 0;
};

}  // namespace engine
