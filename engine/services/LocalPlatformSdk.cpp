// The local platform SDK: settings-driven answers on the next frame and a record of the calls.
#include "engine/services/LocalPlatformSdk.h"

#include <algorithm>
#include <utility>

#include "engine/services/AnswerLater.h"

namespace engine {

// Plays the platform SDK from memory: a call is recorded at once, its outcome is worked out from
// the settings at that moment, and the callback hears it later through AnswerLater. Settings,
// records, launching info, account and event handlers live in this one shared state. Calls with a
// plain result callback go through Answer, which applies the change to the state on success and
// then reports. The two queries also deliver data, so they post their own answers with copies
// taken at the call.
struct LocalPlatformSdk::State {
    Settings settings;
    Calls calls;
    LaunchingInfo launching;
    std::shared_ptr<LocalPlatformAccount> account;
    std::vector<std::function<void(const ServerEvent&)>> handlers;
};

namespace {

// Turns a code into a result. The two known codes have fixed texts, so `operation` shows just for
// the rest: code 5 with "the login" gives "the local platform refused the login".
SdkResult ResultOf(int code, std::string_view operation) {
    if (code == 0) return SdkResult::Success();
    if (code == LocalPlatformSdk::kUnknownProvider) return SdkResult::Failure(code, "unknown login provider");
    if (code == IPlatformSdk::kBannedAccount) return SdkResult::Failure(code, "the account is banned");
    return SdkResult::Failure(code, "the local platform refused " + std::string(operation));
}

// Keeps the list free of duplicates: a second "guest" login leaves it as it is. MappedProviders()
// returns a copy, so the addition has to be written back.
void AddMappedProvider(LocalPlatformAccount& account, const std::string& provider) {
    auto mapped = account.MappedProviders();
    if (std::find(mapped.begin(), mapped.end(), provider) != mapped.end()) return;
    mapped.push_back(provider);
    account.SetMappedProviders(std::move(mapped));
}

}  // namespace

LocalPlatformSdk::LocalPlatformSdk() : LocalPlatformSdk(Settings{}) {}

LocalPlatformSdk::LocalPlatformSdk(Settings settings) : state_(std::make_shared<State>()) {
    state_->account = std::make_shared<LocalPlatformAccount>();
    // Read before `settings` is moved from on the next line; the other way round the account could
    // start without its last provider.
    state_->account->SetLastProvider(settings.lastProvider);
    state_->settings = std::move(settings);
}

LocalPlatformSdk::Settings& LocalPlatformSdk::Configure() { return state_->settings; }
const LocalPlatformSdk::Calls& LocalPlatformSdk::Recorded() const { return state_->calls; }
LocalPlatformAccount& LocalPlatformSdk::Account() { return *state_->account; }
// Stays at its default until a successful Initialize has been answered, since the configured value
// is copied in by that answer.
LaunchingInfo LocalPlatformSdk::GetLaunchingInfo() const { return state_->launching; }

void LocalPlatformSdk::Answer(ResultCallback onResult, int code, std::string_view operation,
                              std::function<void(State&)> onSuccess) {
    // The result is built now, so later changes to the settings do not reach it, and `operation`,
    // a view, need not outlive this call.
    AnswerLater([state = state_, onResult = std::move(onResult), result = ResultOf(code, operation),
                 onSuccess = std::move(onSuccess)] {
        // The state changes before the callback runs, so a login callback already finds the user
        // id and token in the account. The change is made even when no callback was given.
        if (result.IsSuccess() && onSuccess) onSuccess(*state);
        if (onResult) onResult(result);
    });
}

void LocalPlatformSdk::Initialize(const SdkConfiguration& configuration, ResultCallback onResult) {
    state_->calls.initializations.push_back(configuration);
    Answer(std::move(onResult), state_->settings.initializeError, "the initialisation",
           [launching = state_->settings.launching](State& state) { state.launching = launching; });
}

// Reflects the latest call: an empty key after a good one turns the flag off again. The key itself
// is not kept.
void LocalPlatformSdk::InitializeLogger(std::string_view appKey) { state_->calls.loggerInitialized = !appKey.empty(); }

void LocalPlatformSdk::Login(std::string_view provider, bool silent, ResultCallback onResult) {
    const Settings& s = state_->settings;
    state_->calls.logins.push_back({std::string(provider), silent});
    // An unknown provider takes precedence over the configured error: Login("x") answers 9001 even
    // with loginError 0. The call is recorded either way.
    int code = LocalPlatformAccount::IsKnownProvider(provider) ? s.loginError : kUnknownProvider;
    // The provider is copied out of its view because the caller's text may be gone when the answer
    // runs.
    Answer(std::move(onResult), code, "the login",
           [provider = std::string(provider), userId = s.userId, token = s.accessToken](State& state) {
               LocalPlatformAccount& account = *state.account;
               account.SetUserId(userId);
               account.SetAccessToken(token);
               AddMappedProvider(account, provider);
               account.SetLastProvider(provider);
           });
}

void LocalPlatformSdk::AddMapping(std::string_view provider, ResultCallback onResult) {
    state_->calls.mappings.emplace_back(provider);
    int code = LocalPlatformAccount::IsKnownProvider(provider) ? state_->settings.mappingError : kUnknownProvider;
    // A mapping adds to the mapped providers alone; the user id, token and last provider stay as
    // they were.
    Answer(std::move(onResult), code, "the mapping",
           [provider = std::string(provider)](State& state) { AddMappedProvider(*state.account, provider); });
}

// Success clears the last provider too. The configured lastProvider does not bring it back, as the
// constructor alone copies it into the account.
void LocalPlatformSdk::Logout(ResultCallback onResult) {
    ++state_->calls.logouts;
    Answer(std::move(onResult), state_->settings.logoutError, "the logout",
           [](State& state) { state.account->SignOut(); });
}

// Has the same effect on the account as Logout, but its own error code and count.
void LocalPlatformSdk::Withdraw(ResultCallback onResult) {
    ++state_->calls.withdrawals;
    Answer(std::move(onResult), state_->settings.withdrawError, "the withdrawal",
           [](State& state) { state.account->SignOut(); });
}

void LocalPlatformSdk::ShowTermsView(ResultCallback onResult) {
    ++state_->calls.termsViews;
    Answer(std::move(onResult), state_->settings.termsViewError, "the terms view");
}

void LocalPlatformSdk::QueryTerms(std::function<void(const SdkResult&, const std::vector<TermsContent>&)> onResult) {
    ++state_->calls.termsQueries;
    SdkResult result = ResultOf(state_->settings.termsQueryError, "the terms query");
    // A failed query delivers an empty list, whatever terms are configured.
    std::vector<TermsContent> terms = result.IsSuccess() ? state_->settings.terms : std::vector<TermsContent>{};
    AnswerLater([onResult = std::move(onResult), result = std::move(result), terms = std::move(terms)] {
        if (onResult) onResult(result, terms);
    });
}

void LocalPlatformSdk::QueryPush(std::function<void(const SdkResult&, const PushAgreement&)> onResult) {
    ++state_->calls.pushQueries;
    SdkResult result = ResultOf(state_->settings.pushQueryError, "the push query");
    PushAgreement agreement = result.IsSuccess() ? state_->settings.push : PushAgreement{};
    AnswerLater([onResult = std::move(onResult), result = std::move(result), agreement] {
        if (onResult) onResult(result, agreement);
    });
}

void LocalPlatformSdk::RegisterPush(const PushAgreement& agreement, ResultCallback onResult) {
    state_->calls.pushRegistrations.push_back(agreement);
    // The stored agreement changes when the answer is delivered, so a QueryPush made right after
    // this call still reports the old one.
    Answer(std::move(onResult), state_->settings.pushRegisterError, "the push registration",
           [agreement](State& state) { state.settings.push = agreement; });
}

void LocalPlatformSdk::AddServerEventHandler(std::function<void(const ServerEvent&)> handler) {
    // Empty handlers are dropped here because delivery calls them unchecked, and calling an empty
    // std::function throws.
    if (handler) state_->handlers.push_back(std::move(handler));
}

// The handler list is read at delivery, not here, so a handler added before the event goes out
// still hears it. Looping over a copy also keeps the loop valid when a handler adds another.
void LocalPlatformSdk::RaiseServerEvent(ServerEvent event) {
    AnswerLater([state = state_, event = std::move(event)] {
        // A handler added while the event is delivered hears the next one.
        auto handlers = state->handlers;
        for (const auto& handler : handlers) handler(event);
    });
}

void LocalPlatformSdk::OpenWebView(std::string_view url) { state_->calls.webViewUrls.emplace_back(url); }

void LocalPlatformSdk::OpenContact(ResultCallback onResult) {
    state_->calls.contactPages.push_back(state_->settings.contactUrl);
    // No setting makes this call fail: the code is fixed at 0.
    Answer(std::move(onResult), 0, "the contact page");
}

}  // namespace engine
