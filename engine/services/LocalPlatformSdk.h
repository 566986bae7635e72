// The local stand-in for the game-platform SDK: answers from its settings, records every call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/IPlatformSdk.h"
#include "engine/services/LocalPlatformAccount.h"

namespace engine {

/// Answers every call on the next frame (`AnswerLater`) from the settings as they are at the
/// time of the call, so a test scripts an outcome by changing `Configure()` before the call.
/// A successful login signs its account in: the configured user id and access token, the
/// provider as last provider and among the mapped ones; logout and withdrawal sign it out.
/// Nothing it logs carries a token or a key.
class LocalPlatformSdk final : public IPlatformSdk {
public:
    /// Error code of a login or mapping with a provider other than "google", "facebook", "guest".
    static constexpr int kUnknownProvider = 9001;

    /// Error codes are 0 for success.
    struct Settings {
        int initializeError = 0;
        LaunchingInfo launching{200, ""};
        /// The provider of the previous run's login; the account starts with it.
        std::string lastProvider;
        int loginError = 0;
        /// The account a successful login signs in to.
        std::string userId;
        std::string accessToken;
        int termsViewError = 0;
        int termsQueryError = 0;
        std::vector<TermsContent> terms;
        int pushQueryError = 0;
        int pushRegisterError = 0;
        /// The stored agreement; a successful registration replaces it.
        PushAgreement push;
        int mappingError = 0;
        int logoutError = 0;
        int withdrawError = 0;
        /// The page the contact call opens.
        std::string contactUrl;
    };

    struct LoginCall {
        std::string provider;
        bool silent = false;
    };

    /// Every call so far, for tests.
    struct Calls {
        std::vector<SdkConfiguration> initializations;
        bool loggerInitialized = false;
        std::vector<LoginCall> logins;
        std::vector<std::string> mappings;
        int logouts = 0;
        int withdrawals = 0;
        int termsViews = 0;
        int termsQueries = 0;
        int pushQueries = 0;
        std::vector<PushAgreement> pushRegistrations;
        std::vector<std::string> webViewUrls;
        /// The URL of each contact-page opening.
        std::vector<std::string> contactPages;
    };

    LocalPlatformSdk();
    explicit LocalPlatformSdk(Settings settings);

    /// The settings later calls answer from; change them to script the next answers.
    Settings& Configure();
    const Calls& Recorded() const;
    /// The account this SDK signs in and out; tests may set it directly.
    LocalPlatformAccount& Account();
    /// Delivers `event` to every handler on the next frame, as the SDK's server channel does.
    void RaiseServerEvent(ServerEvent event);

    IPlatformAccount& CurrentAccount() override { return Account(); }
    void Initialize(const SdkConfiguration& configuration, ResultCallback onResult) override;
    LaunchingInfo GetLaunchingInfo() const override;
    void InitializeLogger(std::string_view appKey) override;
    void Login(std::string_view provider, bool silent, ResultCallback onResult) override;
    void AddMapping(std::string_view provider, ResultCallback onResult) override;
    void Logout(ResultCallback onResult) override;
    void Withdraw(ResultCallback onResult) override;
    void ShowTermsView(ResultCallback onResult) override;
    void QueryTerms(std::function<void(const SdkResult&, const std::vector<TermsContent>&)> onResult) override;
    void QueryPush(std::function<void(const SdkResult&, const PushAgreement&)> onResult) override;
    void RegisterPush(const PushAgreement& agreement, ResultCallback onResult) override;
    void AddServerEventHandler(std::function<void(const ServerEvent&)> handler) override;
    void OpenWebView(std::string_view url) override;
    void OpenContact(ResultCallback onResult) override;

private:
    struct State;

    /// Answers `onResult` on the next frame with `code` (0: success), running `onSuccess` on the
    /// state first when it succeeds.
    void Answer(ResultCallback onResult, int code, std::string_view operation,
                std::function<void(State&)> onSuccess = {});

    // Pending answers share the state, so they stay sound when the SDK object goes first.
    std::shared_ptr<State> state_;
};

}  // namespace engine
