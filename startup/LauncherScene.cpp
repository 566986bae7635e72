// The launcher scene's layout and bindings.
#include "startup/LauncherScene.h"

#include "assets/AddressablesManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Ui.h"
#include "startup/LauncherVideoPlayer.h"
#include "ui/TouchStart.h"
#include "ui/VideoRenderTexture.h"

namespace plumvale {
namespace {

engine::RectTransform& Stretched(const std::string& name, engine::GameObject& parent) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

engine::RectTransform& Placed(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                              engine::Vector2 size) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

/// A button that runs `call` on the launcher found through `launcher`.
engine::GameObject& LauncherButton(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                                   engine::Vector2 size, engine::Ref<AppLauncher> launcher,
                                   void (AppLauncher::*call)()) {
    engine::GameObject& object = Placed(name, parent, position, size).GetGameObject();
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>().onClick.Bind("AppLauncher." + name, [launcher, call] {
        if (AppLauncher* target = launcher.Get()) (target->*call)();
    });
    return object;
}

/// A fading block, closed.
template <class Block>
Block& ClosedBlock(engine::GameObject& object) {
    auto& group = object.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.blocksRaycasts = false;
    Block& block = object.AddComponent<Block>();
    block.cg = group;
    return block;
}

}  // namespace

AppLauncher& BuildLauncherScene(const LauncherSceneSettings& settings) {
    engine::GameObject& root = engine::GameObject::Create("AppLauncher");
    AppLauncher& launcher = root.AddComponent<AppLauncher>();
    engine::Ref<AppLauncher> self(launcher);
    launcher.applicationVersion = settings.applicationVersion;
    if (settings.pushAgreePopup) launcher.popup_pushagree = settings.pushAgreePopup;

    engine::RectTransform& canvasRect = engine::RectTransform::Create("Canvas_Launcher");
    engine::GameObject& canvas = canvasRect.GetGameObject();
    canvas.AddComponent<engine::Canvas>().SyncToScreen();
    canvas.AddComponent<engine::UiRaycaster>();

    // The background video fills the screen behind everything else.
    engine::GameObject& video = Stretched("Video", canvas).GetGameObject();
    video.AddComponent<engine::VideoPlayer>();
    engine::RawImage& backdrop = Stretched("RawImage", video).GetGameObject().AddComponent<engine::RawImage>();
    backdrop.raycastTarget = false;
    auto& looper = video.AddComponent<VideoRenderTexture>();
    auto& videoPlayer = video.AddComponent<LauncherVideoPlayer>();
    videoPlayer.videolooper = looper;

    engine::GameObject& version = Placed("Text_Version", canvas, {-760.0f, -500.0f}, {360.0f, 40.0f}).GetGameObject();
    engine::Text& versionText = version.AddComponent<engine::Text>();
    versionText.raycastTarget = false;
    launcher.txt_version = versionText;

    LauncherButton("btn_contact", canvas, {760.0f, -480.0f}, {160.0f, 80.0f}, self, &AppLauncher::OnClickedSendEmail);
    LauncherButton("btn_cafe", canvas, {560.0f, -480.0f}, {160.0f, 80.0f}, self, &AppLauncher::OnClickOpenCafe);

    // The content-update panel: progress bar, percentage and phase text.
    engine::GameObject& update = Placed("InternalUpdate", canvas, {0.0f, -360.0f}, {1200.0f, 160.0f}).GetGameObject();
    auto& updatePanel = ClosedBlock<InternalUpdate>(update);
    updatePanel.assetLabels = settings.assetLabels;
    updatePanel.slider =
        Placed("Slider", update, {0.0f, 0.0f}, {1000.0f, 24.0f}).GetGameObject().AddComponent<engine::Slider>();
    updatePanel.text_status =
        Placed("Text_Status", update, {560.0f, 0.0f}, {120.0f, 40.0f}).GetGameObject().AddComponent<engine::Text>();
    updatePanel.text_process =
        Placed("Text_Process", update, {0.0f, 50.0f}, {1000.0f, 40.0f}).GetGameObject().AddComponent<engine::Text>();
    launcher.internalUpdate = updatePanel;

    // The touch-to-start panel: one full-screen tap target.
    engine::GameObject& touch = Stretched("TouchStart", canvas).GetGameObject();
    auto& touchPanel = ClosedBlock<TouchStart>(touch);
    touch.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.01f});
    touch.AddComponent<engine::Button>().onClick.Bind("AppLauncher.ClickTouchStart", [self] {
        if (AppLauncher* target = self.Get()) target->ClickTouchStart();
    });
    launcher.touchStart = touchPanel;

    // The login buttons, above the touch panel; the director on the panel pops them in.
    engine::GameObject& login = Stretched("LoginBtns", canvas).GetGameObject();
    auto& directing = login.AddComponent<LauncherButtonDirecting>();
    auto& buttons = ClosedBlock<LoginBtns>(login);
    buttons.launcherdirecting = directing;
    buttons.btn_google = LauncherButton("btn_google", login, {0.0f, 120.0f}, {480.0f, 100.0f}, self,
                                        &AppLauncher::OnClickLogin_GooglePlay);
    buttons.btn_facebook = LauncherButton("btn_facebook", login, {0.0f, 0.0f}, {480.0f, 100.0f}, self,
                                          &AppLauncher::OnClickLogin_Facebook);
    buttons.btn_guest =
        LauncherButton("btn_guest", login, {0.0f, -120.0f}, {480.0f, 100.0f}, self, &AppLauncher::OnClickLogin_Guest);
    launcher.loginBtns = buttons;

    AddressablesManager* assets = AddressablesManager::Instance();
    if (assets != nullptr && !settings.musicKey.empty()) {
        launcher.clip_bgm = {settings.musicKey, assets->LoadAsset<engine::AudioClip>(settings.musicKey)};
    }
    if (assets != nullptr && !settings.videoKey.empty()) {
        videoPlayer.clip = assets->LoadAsset<engine::VideoClip>(settings.videoKey);
    }
    return launcher;
}

void RegisterLauncherScene(engine::Engine& engine, LauncherSceneSettings settings) {
    engine.RegisterScene(kLauncherScene,
                         [settings = std::move(settings)](engine::Scene&) { BuildLauncherScene(settings); });
}

}  // namespace plumvale
