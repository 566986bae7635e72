// The player state's silent re-authorization, as the game-server client reaches it.
#pragma once

namespace plumvale {

/// Registered by the player state at start-up (`RestAPIHooks::SetAuthRefresher`).
class IAuthRefresher {
public:
    virtual ~IAuthRefresher() = default;

    /// Sends `Req_Authorization` with the platform's current user id and access token before
    /// returning, then reloads the player state on success. The client counts the
    /// re-authorization as running until that authorization reply has been handled.
    virtual void RefreshAuth() = 0;
};

}  // namespace plumvale
