// What the options menu needs of the platform's push consents: implemented by the platform SDK
// wrapper, which sits above this library.
#pragma once

namespace plumvale {

/// The three consents the game platform keeps for the player.
struct PushConsents {
    bool push = false;         ///< push notices
    bool adpush = false;       ///< advertising pushes
    bool adnightpush = false;  ///< advertising pushes at night
};

/// Registered at start-up (`PushConsentHooks::Set`); calls return at once and answers arrive
/// later, on the main thread.
class IPushConsent {
public:
    virtual ~IPushConsent() = default;
    /// Asks the platform for the stored consents; `Consents` gives them once it has answered.
    virtual void CheckPushSetting() = 0;
    /// The consents as last known (all false until asked or set).
    virtual PushConsents Consents() const = 0;
    /// Keeps the three consents and registers them with the platform without waiting.
    virtual void SetPushSetting(bool push, bool adpush, bool adnightpush) = 0;
};

}  // namespace plumvale
