// AppLauncher: the launcher scene's controller, from a cold start to the lobby scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Text.h"
#include "protocol/Messages.h"
#include "startup/InternalUpdate.h"
#include "startup/LauncherSeams.h"
#include "startup/LoginBtns.h"
#include "ui/TouchStart.h"

namespace plumvale {

struct PlatformSettings;

/// Every step is started by the completion of the one before; a step that ends without calling
/// the next leaves the launcher on its current screen (the dead ends: a launching status other
/// than 200, 202 and 203, a failed platform initialisation, refused terms; a failed
/// authorization or player-state fetch waits for another tap). The button handlers are bound
/// to their buttons by the scene. Callbacks that arrive after the launcher is gone do nothing.
/// Main thread only.
class AppLauncher : public engine::Component {
public:
    /// The lobby's scene key: "Scenes/Lobby" and the scene-file extension.
    static constexpr std::string_view kLobbyScene = "Scenes/Lobby.scene";
    /// Every section of `PtUserSel`.
    static constexpr std::int32_t kAllUserSections = 511;

    engine::Ref<LoginBtns> loginBtns;
    engine::Ref<InternalUpdate> internalUpdate;
    /// The touch-to-start panel; its tap is bound to `ClickTouchStart`.
    engine::Ref<TouchStart> touchStart;
    engine::Ref<engine::Text> txt_version;
    std::shared_ptr<IPushAgreePopup> popup_pushagree = std::make_shared<HeadlessPushAgreePopup>();
    engine::SoundClip clip_bgm;
    /// The application's version text, shown in the version line.
    std::string applicationVersion;
    /// The community board's address, opened in the platform web view; the platform settings
    /// asset gives it when the launcher starts.
    std::string cafeUrl;

    /// Told the name of each step as it starts ("Language", "Analytics", ... "LoadLobby"); for
    /// the program that runs the launcher and for tests. May be empty.
    std::function<void(std::string_view step)> onStep;
    /// Told why the sequence stopped where it cannot go on by itself. May be empty.
    std::function<void(std::string_view reason)> onDeadEnd;

    void OnToastInitResult(bool result);
    void OnToastAutoLoginResult(bool result);
    void OnClickLogin_GooglePlay();
    void OnClickLogin_Facebook();
    /// Asks the guest question first; yes logs in as guest, no leaves the buttons.
    void OnClickLogin_Guest();
    void OnToastLoginResult(bool result);
    void CheckTerms();
    void CheckInternalUpdate();
    void OnInternalUpdateComplete();
    /// Sends the authorization with the platform's current user id and access token (nothing
    /// when either is empty).
    void ClickTouchStart();
    void Resp_Authorization(const pt::PtStringResp& result);
    void Resp_UserInfo(const pt::PtUserResp& result);
    void OnClickedSendEmail();
    void OnClickOpenCafe();

protected:
    /// Before anything loads: makes the asset loader exist (its Init), registers the data asset
    /// types and the player state's hooks, makes the message box (which registers itself as
    /// the alert box), installs the UI's asset-loader hooks with the loading overlay and hands
    /// the platform wrapper to the options menu as its push consents.
    void Awake() override;
    /// The catalogue's platform settings handed to the services, then steps 1 to 6: language,
    /// analytics, music, display, the platform initialisation (answered later) and advertising.
    void Start() override;
    /// Kills every running tween.
    void OnDestroy() override;

private:
    /// The platform wrapper (with `applicationVersion`), the rewarded videos, the launching
    /// service and `cafeUrl` from the catalogue's platform settings.
    void ConfigureServices(const PlatformSettings& settings);
    void Step(std::string_view name);
    void DeadEnd(std::string_view reason);
    /// Runs `call` on this launcher when it still exists.
    template <class... Args>
    std::function<void(Args...)> Later(void (AppLauncher::*call)(Args...));
    void LoginWith(std::string_view provider);
    /// A silent or button login's answer: the buttons on failure, the terms on success.
    void AfterLogin(bool result);
};

}  // namespace plumvale
