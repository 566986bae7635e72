// The platform SDK wrapper.
#include "startup/ToastRaderidiManager.h"

#include <string>
#include <utility>
#include <vector>

#include "core/PrintLog.h"
#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/services/PlatformSdk.h"
#include "engine/services/Services.h"
#include "net/RestAPIHooks.h"
#include "net/RestAPIRequest.h"
#include "startup/ToastPushConsent.h"
#include "ui/PushConsentHooks.h"

namespace plumvale {
namespace {

/// Runs `call` on the manager when it still exists.
template <typename Call>
auto IfAlive(ToastRaderidiManager* manager, Call call) {
    // The lambda holds a `Ref` instead of the bare pointer, so an answer that comes after the
    // manager's end is dropped whole: a late login answer opens no dialog and does not reach the
    // caller's callback either. The lambda is not mutable, so `call` must be callable as const.
    return [self = engine::Ref<ToastRaderidiManager>(manager), call = std::move(call)](auto&&... args) {
        if (ToastRaderidiManager* alive = self.Get()) call(*alive, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace

void ToastRaderidiManager::Awake() {
    // The adapter refers back to the wrapper only through a `Ref`. The wrapper keeps its own
    // `shared_ptr` to it, which `OnDestroy` needs to recognise its registration.
    pushConsent_ = std::make_shared<ToastPushConsent>(*this);
    PushConsentHooks::Set(pushConsent_);
}

void ToastRaderidiManager::OnDestroy() {
    // Comparing addresses shows whether the hook still returns this wrapper's adapter. The check
    // must come before the reset below, which would leave nothing to compare with.
    if (pushConsent_ != nullptr && &PushConsentHooks::Get() == pushConsent_.get()) PushConsentHooks::Set(nullptr);
    pushConsent_.reset();
}

// Only stores the values. `Initialize` reads the logger key, app id and version, while `storeurl`
// is read when the update dialog is answered.
void ToastRaderidiManager::Configure(Settings settings) {
    AppId = std::move(settings.appId);
    appVersion_ = std::move(settings.appVersion);
    loggerAppKey_ = std::move(settings.loggerAppKey);
    storeurl = std::move(settings.storeUrl);
}

void ToastRaderidiManager::Initialize(std::function<void(bool)> onInitResult) {
    InitializeAnalytics();
    engine::SdkConfiguration configuration;
    configuration.appId = AppId;
    configuration.appVersion = appVersion_;
    configuration.storeCode = std::string(kStoreCode);
    // Only the launching-status pop-up is the SDK's; ban and kick-out get the game's own dialogs.
    configuration.launchingStatusPopup = true;
    configuration.generalPopup = false;
    configuration.banPopup = false;
    configuration.kickoutPopup = false;
    // Returns before the outcome is known; `curState` and the server address change only in the
    // answer below.
    engine::Services::Platform().Initialize(
        configuration, IfAlive(this, [onInitResult = std::move(onInitResult)](ToastRaderidiManager& self,
                                                                              const engine::SdkResult& result) {
            if (!result.IsSuccess()) {
                PrintLog::LogWarning("Platform SDK initialisation failed: " + result.ToText());
                if (onInitResult) onInitResult(false);
                return;
            }
            // `observing_` is never cleared here, so a second successful `Initialize` skips
            // `StartObserve` but still refreshes the server address and `curState`.
            if (!self.observing_) {
                self.observing_ = true;
                self.raderidistatus.StartObserve();
            }
            engine::LaunchingInfo launching = engine::Services::Platform().GetLaunchingInfo();
            // Address and status are set before judging, because judging runs `onInitResult` and
            // the caller may go straight on to the game server. Without a client instance the
            // address is not handed over.
            if (RestAPIRequest* client = RestAPIRequest::Instance()) client->SetServerUrl(launching.serverAddress);
            self.curState = launching.status;
            self.JudgeLaunchingStatus(launching.status, onInitResult);
        }));
}

void ToastRaderidiManager::JudgeLaunchingStatus(std::int32_t status, const std::function<void(bool)>& onInitResult) {
    // Decides both the callback's value and whether a dialog follows. Status 202 gives true and
    // returns without a dialog; 201 gives false, then falls through to the update dialog, which
    // shows 201.
    const bool goesOn = status == 200 || status == 202 || status == 203;
    if (onInitResult) onInitResult(goesOn);
    if (goesOn) return;
    if (status == 201 || status == 300) {
        OpenMsgbox_AppUpdate(status);
    } else if (status == 204) {
        OpenMsgbox_AppReady(status);
    } else if (status == 301) {
        OpenMsgbox_BlockUser(status);
    } else {
        // Catches every status not named above, so an unknown code stops the start-up instead of
        // letting it go on.
        OpenMsgbox_InspectingSystem(status);
    }
}

void ToastRaderidiManager::InitializeAnalytics() { engine::Services::Platform().InitializeLogger(loggerAppKey_); }

void ToastRaderidiManager::Login_LastLoggedInProvider(std::function<void(bool)> onAutoLoginResult) {
    std::string provider = engine::PlatformSdk::Account().LastProvider();
    if (provider.empty()) {
        // The callback runs inside this call, before it returns, so a caller must have its own
        // state ready beforehand.
        if (onAutoLoginResult) onAutoLoginResult(false);
        return;
    }
    // The `true` sets this apart from the call in `Login`. Both share `OnLoginResult`, so a failed
    // automatic login also opens a dialog.
    engine::Services::Platform().Login(provider, true,
                                       IfAlive(this, [onAutoLoginResult = std::move(onAutoLoginResult)](
                                                         ToastRaderidiManager& self, const engine::SdkResult& result) {
                                           self.OnLoginResult(result, onAutoLoginResult);
                                       }));
}

void ToastRaderidiManager::Login(std::string_view authprovider, std::function<void(bool)> onLoginResult) {
    engine::Services::Platform().Login(authprovider, false,
                                       IfAlive(this, [onLoginResult = std::move(onLoginResult)](
                                                         ToastRaderidiManager& self, const engine::SdkResult& result) {
                                           self.OnLoginResult(result, onLoginResult);
                                       }));
}

void ToastRaderidiManager::OnLoginResult(const engine::SdkResult& result,
                                         const std::function<void(bool)>& onLoginResult) {
    if (result.IsSuccess()) {
        if (onLoginResult) onLoginResult(true);
        return;
    }
    // A banned account hears nothing back: the start-up stops at the dialog, whose answer quits.
    if (result.code == kBannedUser) {
        OpenMsgbox_BlockUser(result.code);
        return;
    }
    // The dialog is queued before the callback hears false, the reverse of the order in
    // `JudgeLaunchingStatus`.
    OpenMsgbox_LoginFailedUser(result.code);
    if (onLoginResult) onLoginResult(false);
}

void ToastRaderidiManager::OpenTermsView(std::function<void(bool)> onresponse) {
    // Not wrapped in `IfAlive`, as no member is used: the answer reaches `onresponse` even after
    // the wrapper is gone, so the callback must guard whatever it captures.
    engine::Services::Platform().ShowTermsView([onresponse = std::move(onresponse)](const engine::SdkResult& result) {
        if (onresponse) onresponse(result.IsSuccess());
    });
}

void ToastRaderidiManager::CheckTermsData() {
    engine::Services::Platform().QueryTerms(
        [](const engine::SdkResult& result, const std::vector<engine::TermsContent>& contents) {
            if (!result.IsSuccess()) {
                PrintLog::Log("QuetyTerms Error : " + result.ToText());
                return;
            }
            // Printed before and after each entry, so two entries give four rules, two of them
            // adjacent in the middle.
            const std::string rule(54, '-');
            for (const engine::TermsContent& content : contents) {
                PrintLog::Log(rule);
                PrintLog::Log("content.termsContentSeq  : " + detail::ToLogText(content.termsContentSeq));
                PrintLog::Log("content.name  : " + content.name);
                PrintLog::Log("content.required  : " + detail::ToLogText(content.required));
                PrintLog::Log("content.agreePush  : " + detail::ToLogText(content.agreePush));
                PrintLog::Log("content.agreed  : " + detail::ToLogText(content.agreed));
                PrintLog::Log(rule);
            }
        });
}

void ToastRaderidiManager::CheckPushSetting() {
    engine::Services::Platform().QueryPush(IfAlive(
        this, [](ToastRaderidiManager& self, const engine::SdkResult& result, const engine::PushAgreement& agreement) {
            // Leaves the flags at their last known values, so a failed query does not look like a
            // withdrawn consent.
            if (!result.IsSuccess()) return;
            self.push = agreement.pushEnabled;
            self.adpush = agreement.adAgreement;
            self.adnightpush = agreement.adAgreementNight;
        }));
}

void ToastRaderidiManager::SetPushSetting(bool push, bool adpush, bool adnightpush) {
    // The flags change before the request goes out, so `ToastPushConsent::Consents` reports the
    // new choice at once.
    this->push = push;
    this->adpush = adpush;
    this->adnightpush = adnightpush;
    // The lambda captures nothing, so the outcome is logged even if the wrapper has been destroyed
    // meanwhile.
    engine::Services::Platform().RegisterPush({push, adpush, adnightpush}, [](const engine::SdkResult& result) {
        PrintLog::Log(result.IsSuccess() ? "Success Push Register" : "Failed Push Register");
    });
}

void ToastRaderidiManager::OpenCodeDialog(std::string_view msgTerm, int code, std::function<void(bool)> onresult) {
    // The code travels as text: 204 becomes "204" and fills the format's {0}. An empty `onresult`
    // is allowed, as the login-failed dialog shows.
    RestAPIHooks::ServerAlerts().AddConfirmMessageFormat(msgTerm, std::to_string(code), kTitleTerm, kConfirmTerm,
                                                         std::move(onresult));
}

void ToastRaderidiManager::OpenMsgbox_AppReady(int code) {
    // `OnMsgResultQuit` is static and needs no `IfAlive`, so the answer still quits when the
    // wrapper no longer exists.
    OpenCodeDialog("SystemAlert/Toast_AppReady", code, &ToastRaderidiManager::OnMsgResultQuit);
}

void ToastRaderidiManager::OpenMsgbox_AppUpdate(int code) {
    // Unlike the quitting dialogs, this answer reads the member `storeurl`, so it has to go
    // through `IfAlive`.
    OpenCodeDialog("SystemAlert/Toast_AppUpdate", code,
                   IfAlive(this, [](ToastRaderidiManager& self, bool answer) { self.OnUpdateMsgResult(answer); }));
}

void ToastRaderidiManager::OpenMsgbox_InspectingSystem(int code) {
    OpenCodeDialog("SystemAlert/Toast_InspectingSystem", code, &ToastRaderidiManager::OnMsgResultQuit);
}

void ToastRaderidiManager::OpenMsgbox_BlockUser(int code) {
    OpenCodeDialog("SystemAlert/Toast_BlockUser", code, &ToastRaderidiManager::OnMsgResultQuit);
}

void ToastRaderidiManager::OpenMsgbox_LoginFailedUser(int code) {
    // The same text as the ban dialog; answering only closes it.
    OpenCodeDialog("SystemAlert/Toast_BlockUser", code, nullptr);
}

// The answer's value is ignored; either one opens the store page.
void ToastRaderidiManager::OnUpdateMsgResult(bool) { engine::Services::Device().OpenURL(storeurl); }

void ToastRaderidiManager::OnMsgResultQuit(bool) { engine::Application::Quit(); }

}  // namespace plumvale
