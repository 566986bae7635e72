// The game's wrapper of the platform SDK: initialisation with the launching status, login,
// terms, push consent and the dialogs that stop the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/MonoSingleton.h"
#include "engine/services/SdkResult.h"
#include "startup/CheckRaderidiStatus.h"

namespace plumvale {

class IPushConsent;

/// A scene-independent component singleton, made by the launcher. Turns the SDK's answers
/// (which arrive on later frames) into yes/no callbacks, queues the game's own dialogs through
/// `RestAPIHooks::ServerAlerts()` and keeps the player's push consents. Callbacks may be empty.
/// Main thread only.
class ToastRaderidiManager : public MonoSingleton<ToastRaderidiManager> {
public:
    /// Title and button terms of every dialog of the wrapper; "Ui_Lobby" with a lower-case i is
    /// a key of its own, not "UI_Lobby/Confirm".
    static constexpr std::string_view kTitleTerm = "SystemAlert/Title";
    static constexpr std::string_view kConfirmTerm = "Ui_Lobby/Confirm";
    /// The store code the SDK is told.
    static constexpr std::string_view kStoreCode = "GG";
    /// The SDK's error code of a banned account.
    static constexpr int kBannedUser = 7;

    /// The platform project's settings, given by the application before `Initialize`.
    struct Settings {
        std::string appId;
        /// The application's version text.
        std::string appVersion;
        /// The log-and-crash logger's app key (16 letters and digits); a secret, never logged.
        std::string loggerAppKey;
        /// The game's store page, opened by the update dialog.
        std::string storeUrl;
    };

    void Configure(Settings settings);

    std::string storeurl;
    std::string AppId;
    /// The launching status of the last successful initialisation; 0 before one.
    std::int32_t curState = 0;
    CheckRaderidiStatus raderidistatus;
    /// Push consents: general, advertising, night advertising; false until queried or set.
    bool push = false;
    bool adpush = false;
    bool adnightpush = false;

    /// Starts the logger, then initialises the SDK. On its answer: an error gives false and no
    /// dialog; success starts the kick-out watcher (once per run), hands the launching server
    /// address to the game-server client, stores the status in `curState` and judges it:
    /// 200, 202, 203 true; 201, 300 false and the update dialog; 204 false and the not-ready
    /// dialog; 301 false and the block dialog; any other false and the maintenance dialog.
    /// The callback runs before the dialog is queued.
    void Initialize(std::function<void(bool)> onInitResult);
    /// Starts the SDK's log-and-crash logger with the app key.
    void InitializeAnalytics();

    /// Logs in silently with the provider of the last login. Without one, false at once and no
    /// login. Otherwise as `Login`.
    void Login_LastLoggedInProvider(std::function<void(bool)> onAutoLoginResult);
    /// Logs in with "google", "facebook" or "guest". Success: true. A banned account (error 7):
    /// the block dialog, whose answer quits, and no callback. Another error: the login-failed
    /// dialog and false.
    void Login(std::string_view authprovider, std::function<void(bool)> onLoginResult);

    /// Shows the SDK's terms view; true when the SDK reports success on closing it.
    void OpenTermsView(std::function<void(bool)> onresponse);
    /// Queries the terms and logs every entry, or "QuetyTerms Error : " with the error.
    void CheckTermsData();

    /// Copies the SDK's stored push agreement into the three flags; a failure changes nothing.
    void CheckPushSetting();
    /// Sets the three flags, then registers them with the SDK without waiting; logs "Success
    /// Push Register" or "Failed Push Register" on the answer and never undoes the flags.
    void SetPushSetting(bool push, bool adpush, bool adnightpush);

    /// The wrapper's dialogs; the text term is a format whose {0} receives `code`.
    void OpenMsgbox_AppReady(int code);
    void OpenMsgbox_AppUpdate(int code);
    void OpenMsgbox_InspectingSystem(int code);
    void OpenMsgbox_BlockUser(int code);
    void OpenMsgbox_LoginFailedUser(int code);

    /// The update dialog's answer: opens `storeurl`; the application keeps running.
    void OnUpdateMsgResult(bool answer);
    /// The answer of the quitting dialogs.
    static void OnMsgResultQuit(bool answer);

protected:
    /// Registers the wrapper as the options menu's push consents (`PushConsentHooks`), and
    /// withdraws that registration when destroyed, unless another has replaced it.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLoginResult(const engine::SdkResult& result, const std::function<void(bool)>& onLoginResult);
    void JudgeLaunchingStatus(std::int32_t status, const std::function<void(bool)>& onInitResult);
    void OpenCodeDialog(std::string_view msgTerm, int code, std::function<void(bool)> onresult);

    std::string appVersion_;
    std::string loggerAppKey_;
    bool observing_ = false;
    std::shared_ptr<IPushConsent> pushConsent_;
};

}  // namespace plumvale
