// The game-platform SDK as the game calls it: launching status, login, terms, push consent,
// server events, web view and contact page, the log-and-crash logger and account mapping.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/IPlatformAccount.h"
#include "engine/services/SdkResult.h"

namespace engine {

/// What the game hands the SDK's initialisation.
struct SdkConfiguration {
    std::string appId;
    std::string appVersion;
    /// The store the build is published in, e.g. "GG".
    std::string storeCode;
    /// Which of the SDK's own pop-ups it may show.
    bool launchingStatusPopup = true;
    bool generalPopup = true;
    bool banPopup = true;
    bool kickoutPopup = true;
};

/// What the SDK learnt from its launching service at initialisation.
struct LaunchingInfo {
    /// 200 on the usual launch; see the SDK wrapper for the others.
    std::int32_t status = 0;
    /// The game server the client talks to, e.g. "https://game.example/".
    std::string serverAddress;
};

/// The player's push agreement as the SDK keeps it.
struct PushAgreement {
    bool pushEnabled = false;
    bool adAgreement = false;
    bool adAgreementNight = false;

    bool operator==(const PushAgreement&) const = default;
};

/// One entry of the terms the player has been shown.
struct TermsContent {
    std::int64_t termsContentSeq = 0;
    std::string name;
    bool required = false;
    bool agreePush = false;
    bool agreed = false;
};

/// A message of the SDK's server-event channel; some carry no category.
struct ServerEvent {
    std::optional<std::string> category;
};

/// Every answer arrives on a later frame on the main thread, never inside the call. Callbacks
/// may be empty. The game reads the current account (user id, access token, providers) through
/// `PlatformSdk::Account()`, which gives `CurrentAccount()` unless a test registered another.
class IPlatformSdk {
public:
    /// The SDK's error code for an account that is banned.
    static constexpr int kBannedAccount = 7;
    /// The SDK's error code for a provider account already mapped to another account.
    static constexpr int kAlreadyMapped = 3302;

    using ResultCallback = std::function<void(const SdkResult&)>;

    virtual ~IPlatformSdk() = default;

    /// The account as the SDK's logins, logouts and withdrawals leave it. Never null; the same
    /// object for the SDK's whole life.
    virtual IPlatformAccount& CurrentAccount() = 0;

    /// Initialises the SDK and reads the launching information (`GetLaunchingInfo` after success).
    virtual void Initialize(const SdkConfiguration& configuration, ResultCallback onResult) = 0;
    /// The launching information of the last successful initialisation; zero status and no
    /// address before one.
    virtual LaunchingInfo GetLaunchingInfo() const = 0;
    /// Starts the log-and-crash logger. `appKey` is a secret: implementations never log it.
    virtual void InitializeLogger(std::string_view appKey) = 0;

    /// Logs in with "google", "facebook" or "guest"; `silent` forbids the provider's own screens.
    /// Error `kBannedAccount` for a banned account.
    virtual void Login(std::string_view provider, bool silent, ResultCallback onResult) = 0;
    /// Links another provider to the current account. Error `kAlreadyMapped` when that provider
    /// account belongs to another one.
    virtual void AddMapping(std::string_view provider, ResultCallback onResult) = 0;
    /// Ends the current login; the account stays on the platform.
    virtual void Logout(ResultCallback onResult) = 0;
    /// Ends the current login and deletes the account on the platform.
    virtual void Withdraw(ResultCallback onResult) = 0;

    /// Shows the terms view; answers when the player has closed it.
    virtual void ShowTermsView(ResultCallback onResult) = 0;
    /// The terms entries and the player's answers to them.
    virtual void QueryTerms(std::function<void(const SdkResult&, const std::vector<TermsContent>&)> onResult) = 0;

    /// The stored push agreement.
    virtual void QueryPush(std::function<void(const SdkResult&, const PushAgreement&)> onResult) = 0;
    /// Stores a new push agreement.
    virtual void RegisterPush(const PushAgreement& agreement, ResultCallback onResult) = 0;

    /// Adds a handler of the SDK's server events; it stays for the rest of the run.
    virtual void AddServerEventHandler(std::function<void(const ServerEvent&)> handler) = 0;

    /// Opens the SDK's web view on `url`.
    virtual void OpenWebView(std::string_view url) = 0;
    /// Opens the platform's customer-contact page; answers when it closes.
    virtual void OpenContact(ResultCallback onResult) = 0;
};

}  // namespace engine
