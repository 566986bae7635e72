// The launch sequence.
#include "startup/AppLauncher.h"

#include <string>

#include "assets/AddressablesManager.h"
#include "core/LocalSaveDataManager.h"
#include "core/PrintLog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/SystemLanguage.h"
#include "engine/services/PlatformSdk.h"
#include "engine/services/Services.h"
#include "engine/text/LanguageSource.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "gamedata/tables/GameDataAssetTypes.h"
#include "gamedata/tables/GameDataManager.h"
#include "gamedata/tables/PlatformSettings.h"
#include "net/RestAPIRequest.h"
#include "player/PlayerStateHooks.h"
#include "player/UserDataManager.h"
#include "startup/AdmobManager.h"
#include "startup/EmailSender.h"
#include "startup/FBAnalyticsManager.h"
#include "startup/LaunchingConfiguration.h"
#include "startup/NotificationManager.h"
#include "startup/ToastPushConsent.h"
#include "startup/ToastRaderidiManager.h"
#include "ui/BGMManager.h"
#include "ui/GameUiAssetHooks.h"
#include "ui/MessageBox.h"
#include "ui/PushConsentHooks.h"

namespace plumvale {

// Defined in this source file, which is enough because the member is private and its uses are all
// here.
template <class... Args>
std::function<void(Args...)> AppLauncher::Later(void (AppLauncher::*call)(Args...)) {
    // Captures a Ref and the member pointer, so a service may keep the callback longer than the
    // launcher lives.
    return [self = engine::Ref<AppLauncher>(*this), call](Args... args) {
        if (AppLauncher* launcher = self.Get()) (launcher->*call)(std::forward<Args>(args)...);
    };
}

void AppLauncher::Step(std::string_view name) {
    if (onStep) onStep(name);
}

void AppLauncher::DeadEnd(std::string_view reason) {
    PrintLog::LogWarning("Launcher stopped: " + std::string(reason));
    if (onDeadEnd) onDeadEnd(reason);
}

namespace {

constexpr const char* kSystemTermsAddress = "Localization/SystemTerms";

// The start-up's dialogs and phase texts show before the static data load brings the external
// source, so their terms ship with the client.
void AddSystemTerms() {
    // The found text is thrown away; the lookup only tells whether these terms are already
    // available, so a second launcher does not add the source again.
    std::string probe;
    if (engine::Localization::TryGetTranslation("SystemAlert/GuestAlertDesc", probe)) return;
    if (auto terms = engine::Assets::LoadBuiltin<engine::LanguageSource>(kSystemTermsAddress)) {
        engine::Localization::AddSource(std::move(terms));
    }
}

}  // namespace

void AppLauncher::Awake() {
    // Before anything loads: the asset loader's Init, the data asset types (the video update
    // reads its list before the static data load would register them), the player state's
    // hooks into the server client and the stage rules, the message box as the alert and
    // fatal-data box, the UI's side of the asset loader with the loading overlay, and the
    // platform wrapper as the options menu's push consents.
    AddressablesManager::Instance();
    GameDataAssetTypes::Register();
    PlayerStateHooks::Register();
    MessageBox::Instance();
    AddSystemTerms();
    GameUiAssetHooks::Install();
    // Without a platform wrapper no push consents are handed over, and the rest of the setup
    // stands.
    if (ToastRaderidiManager* platform = ToastRaderidiManager::Instance()) {
        PushConsentHooks::Set(std::make_shared<ToastPushConsent>(*platform));
    }
}

void AppLauncher::ConfigureServices(const PlatformSettings& settings) {
    if (ToastRaderidiManager* platform = ToastRaderidiManager::Instance()) {
        platform->Configure({settings.appId, applicationVersion, settings.loggerAppKey, settings.storeUrl});
    }
    // Must be set before Start initialises the advertising, because each ad is created with the
    // unit id held at that moment.
    AdmobManager::Instance().adRewardUnitId = settings.adRewardUnitId;
    LaunchingConfiguration::Configure({settings.launchingAddress, settings.launchingAppKey});
    cafeUrl = settings.cafeUrl;
}

// Runs the steps that need no answer in a row, then leaves the chain to callbacks: platform
// initialisation, automatic login, terms, content update, data load, the player's tap,
// authorization, player data, lobby. If the settings do not load, the steps still run with the
// values the services already have.
void AppLauncher::Start() {
    // The platform project's ids, keys and pages, before any service is initialised.
    if (std::shared_ptr<PlatformSettings> settings = PlatformSettings::Load()) ConfigureServices(*settings);
    Step("Language");
    // The saved language is applied before the later steps, so the dialogs and texts they bring up
    // are looked up in it.
    engine::Localization::SetCurrentLanguage(
        engine::SystemLanguageName(LocalSaveDataManager::Instance().Get_Localize()));
    Step("Analytics");
    FBAnalyticsManager::Instance().Initialize();
    Step("Music");
    if (BGMManager* music = BGMManager::Instance()) music->Play(clip_bgm);
    Step("Display");
    // Vertical sync is switched off together with setting the target, so the pace comes from the
    // 60 frames per second asked for next.
    engine::Screen::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    Step("PlatformInit");
    if (ToastRaderidiManager* platform = ToastRaderidiManager::Instance()) {
        // OnToastInitResult carries the sequence on from here; the advertising below does not wait
        // for it.
        platform->Initialize(Later(&AppLauncher::OnToastInitResult));
    }
    Step("Advertising");
    AdmobManager::Instance().Initialize();
}

void AppLauncher::OnToastInitResult(bool result) {
    const ToastRaderidiManager* platform = ToastRaderidiManager::Instance();
    // A missing wrapper reads as status 0, the same value the reason below reports as a failed
    // initialisation.
    const std::int32_t status = platform != nullptr ? platform->curState : 0;
    // Written before the result is checked, so a start that stops here still shows its status, for
    // example "Ver. 1.2.0 - 200".
    if (engine::Text* version = txt_version.Get()) {
        version->text = engine::Format("Ver. {0} - {1}", applicationVersion, std::to_string(status));
    }
    if (!result) {
        // Status 0 means there is no launching status to report, so the reason names the SDK; any
        // other value is given as a number.
        DeadEnd(status == 0 ? "the platform SDK did not initialise" : "launching status " + std::to_string(status));
        return;
    }
    Step("AutoLogin");
    if (ToastRaderidiManager* wrapper = ToastRaderidiManager::Instance()) {
        wrapper->Login_LastLoggedInProvider(Later(&AppLauncher::OnToastAutoLoginResult));
    }
}

void AppLauncher::OnToastAutoLoginResult(bool result) { AfterLogin(result); }

// Shared by the automatic and the button login. Failure is not a dead end: the buttons open, or
// open again, and the player can try once more.
void AppLauncher::AfterLogin(bool result) {
    if (!result) {
        Step("LoginButtons");
        if (LoginBtns* buttons = loginBtns.Get()) buttons->Open();
        return;
    }
    if (LoginBtns* buttons = loginBtns.Get()) buttons->Close();
    CheckTerms();
}

void AppLauncher::LoginWith(std::string_view provider) {
    // Closed before the request, so no second login can be started from the buttons while one is
    // running; AfterLogin reopens them on failure.
    if (LoginBtns* buttons = loginBtns.Get()) buttons->Close();
    Step("Login");
    if (ToastRaderidiManager* wrapper = ToastRaderidiManager::Instance()) {
        wrapper->Login(provider, Later(&AppLauncher::OnToastLoginResult));
    }
}

void AppLauncher::OnClickLogin_GooglePlay() { LoginWith("google"); }

void AppLauncher::OnClickLogin_Facebook() { LoginWith("facebook"); }

void AppLauncher::OnClickLogin_Guest() {
    MessageBox* box = MessageBox::Instance();
    // The guest login needs its question answered, so without a message box the tap does nothing.
    if (box == nullptr) return;
    MessageBox::MessageData question;
    question.type = eMessageBoxType::YesNo;
    question.title = engine::Localization::GetTranslation("SystemAlert/Title");
    question.msg = engine::Localization::GetTranslation("SystemAlert/GuestAlertDesc");
    // The box can outlive the launcher, hence the Ref. On "no" the buttons are still open, because
    // only LoginWith closes them.
    question.onResult = [self = engine::Ref<AppLauncher>(*this)](bool yes) {
        if (AppLauncher* launcher = self.Get(); launcher != nullptr && yes) launcher->LoginWith("guest");
    };
    box->AddMessage(std::move(question));
}

void AppLauncher::OnToastLoginResult(bool result) { AfterLogin(result); }

void AppLauncher::CheckTerms() {
    Step("Terms");
    if (ToastRaderidiManager* wrapper = ToastRaderidiManager::Instance()) {
        // Written out instead of using Later because the two answers part here: acceptance
        // continues the sequence, refusal reports a reason.
        wrapper->OpenTermsView([self = engine::Ref<AppLauncher>(*this)](bool accepted) {
            AppLauncher* launcher = self.Get();
            if (launcher == nullptr) return;
            if (accepted) {
                launcher->CheckInternalUpdate();
            } else {
                launcher->DeadEnd("the terms were not accepted");
            }
        });
    }
}

void AppLauncher::CheckInternalUpdate() {
    Step("ContentUpdate");
    // The next step hangs on this callback, so without an update component the sequence stays at
    // "ContentUpdate".
    if (InternalUpdate* update = internalUpdate.Get())
        update->CheckUpdate(Later(&AppLauncher::OnInternalUpdateComplete));
}

// Nothing here waits for the push question: its popup is opened and the data load follows at once.
// The touch panel comes last, so a tap cannot start the authorization before LoadAllDatas has
// returned.
void AppLauncher::OnInternalUpdateComplete() {
    Step("PushConsent");
    if (popup_pushagree) popup_pushagree->Open();
    Step("LoadData");
    if (GameDataManager* data = GameDataManager::Instance()) data->LoadAllDatas();
    Step("TouchStart");
    if (TouchStart* touch = touchStart.Get()) touch->Open();
}

void AppLauncher::ClickTouchStart() {
    Step("Authorization");
    // Read at each tap, so a retry sends the user id and token the platform holds now.
    const engine::IPlatformAccount& account = engine::PlatformSdk::Account();
    if (RestAPIRequest* client = RestAPIRequest::Instance()) {
        client->Req_Authorization(account.UserId(), account.AccessToken(), Later(&AppLauncher::Resp_Authorization),
                                  true, true);
    }
}

void AppLauncher::Resp_Authorization(const pt::PtStringResp& result) {
    // Any other code ends the chain quietly; a new tap begins again with the authorization.
    if (result.code() != pt::SUCCEED) return;
    Step("UserInfo");
    if (RestAPIRequest* client = RestAPIRequest::Instance()) {
        // 511 is 1 + 2 + 4 and so on up to 256, the nine lowest bits set, so one request brings
        // the whole player state.
        client->Req_UserInfo(kAllUserSections, Later(&AppLauncher::Resp_UserInfo), true, true);
    }
}

void AppLauncher::Resp_UserInfo(const pt::PtUserResp& result) {
    if (result.code() != pt::SUCCEED) return;
    Step("UserData");
    // Stored before the lobby scene is loaded, because lobby code such as the attendance check
    // reads UserDataManager directly.
    UserDataManager::Instance().Set_UserData(result);
    Step("Notifications");
    if (NotificationManager* notifications = NotificationManager::Instance()) notifications->Init();
    Step("LoadLobby");
    if (AddressablesManager* assets = AddressablesManager::Instance())
        assets->LoadScene(std::string(kLobbyScene), true);
}

void AppLauncher::OnClickedSendEmail() {
    EmailSender* sender = GetGameObject().GetComponent<EmailSender>();
    // The sender is added on the first tap and found again on later ones, so taps do not pile up
    // components.
    if (sender == nullptr) sender = &GetGameObject().AddComponent<EmailSender>();
    sender->OpenEmail();
}

void AppLauncher::OnClickOpenCafe() { engine::Services::Platform().OpenWebView(cafeUrl); }

// Reaches beyond this launcher's own tweens: one started by another object and still running is
// stopped as well.
void AppLauncher::OnDestroy() { engine::Tweens::KillAll(); }

}  // namespace plumvale
