// CheckLevelup: asks the server for the player's profile and stamina and, when its level is above
// the local one, celebrates the rise before applying the reply.
#pragma once

namespace plumvale {

/// Main thread only.
class CheckLevelup {
public:
    /// Sends the user info request (profile and stamina sections) with the loading overlay and the
    /// automatic alert. On success a higher level opens the level-up popup, filled against the
    /// old local level, and then the reply is applied; an error applies nothing.
    static void Check();
    /// Makes `Check` the victory panel's level-up check.
    static void Register();
};

}  // namespace plumvale
