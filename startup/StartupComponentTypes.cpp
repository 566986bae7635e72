// Registration of the start-up's component types with their fields and operations.
#include "startup/StartupComponentTypes.h"

#include <string>
#include <vector>

#include "engine/assets/VideoClip.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/media/SoundClipField.h"
#include "startup/AppLauncher.h"
#include "startup/EmailSender.h"
#include "startup/ImageBanner.h"
#include "startup/ImageNotice.h"
#include "startup/ImageNoticeItem.h"
#include "startup/InternalUpdate.h"
#include "startup/LauncherButtonDirecting.h"
#include "startup/LauncherVideoPlayer.h"
#include "startup/LoginBtns.h"
#include "startup/PushManager.h"
#include "ui/UiComponentTypes.h"

namespace plumvale {
namespace {

using engine::ComponentRegistry;

// Ties each start-up component's C++ members to the text names that its files and buttons use. The
// one public function registers the game UI's types first and then runs `RegisterLauncher` and
// `RegisterServices`, where a builder chain per type pairs each name with a member pointer. The
// names are plain strings, so renaming a C++ member does not change them, while editing a string
// breaks files that hold the old one. `SlidesFields` adds what the banner and the notice share and
// returns the same builder, so the caller can go on chaining.
template <class T>
engine::ComponentTypeBuilder<T>& SlidesFields(engine::ComponentTypeBuilder<T>& type) {
    // The pointers name members of `ImageSlides`, which lets one helper serve both slide
    // components. `.template` is required because the builder's type depends on T; without it the
    // `<` after `Operation` would be parsed as a comparison.
    return type.Field("pagespots", &ImageSlides::pagespots)
        .Field("tf_content", &ImageSlides::tf_content)
        .Field("prefab_noticeitem", &ImageSlides::prefab_noticeitem)
        .Field("scrollsnap", &ImageSlides::scrollsnap)
        .template Operation<int>("OnChangeSlideIndex", &ImageSlides::OnChangeSlideIndex);
}

void RegisterLauncher() {
    ComponentRegistry::Register<AppLauncher>("AppLauncher")
        .Field("loginBtns", &AppLauncher::loginBtns)
        .Field("internalUpdate", &AppLauncher::internalUpdate)
        .Field("touchStart", &AppLauncher::touchStart)
        .Field("txt_version", &AppLauncher::txt_version)
        .Field("clip_bgm", &AppLauncher::clip_bgm)
        .Operation("OnClickLogin_GooglePlay", &AppLauncher::OnClickLogin_GooglePlay)
        .Operation("OnClickLogin_Facebook", &AppLauncher::OnClickLogin_Facebook)
        .Operation("OnClickLogin_Guest", &AppLauncher::OnClickLogin_Guest)
        .Operation("ClickTouchStart", &AppLauncher::ClickTouchStart)
        .Operation("OnClickedSendEmail", &AppLauncher::OnClickedSendEmail)
        .Operation("OnClickOpenCafe", &AppLauncher::OnClickOpenCafe);

    auto update = ComponentRegistry::Register<InternalUpdate>("InternalUpdate");
    // `PanelFields` adds the panel's common fields and hands back a builder, so the update panel's
    // own fields continue the same chain.
    PanelFields(update)
        .Field("assetLabels", &InternalUpdate::assetLabels)
        .Field("slider", &InternalUpdate::slider)
        .Field("text_status", &InternalUpdate::text_status)
        .Field("text_process", &InternalUpdate::text_process);

    auto directing = ComponentRegistry::Register<LauncherButtonDirecting>("LauncherButtonDirecting");
    // `speed`, `delay` and `PlayDirecting` are named through `PanelButtonDirecting` but registered
    // for `LauncherButtonDirecting`. The cast picks the signature without parameters and gives the
    // pointer the registered class's type.
    directing.Field("speed", &PanelButtonDirecting::speed, 0.05f)
        .Field("delay", &PanelButtonDirecting::delay, 0.04f)
        .Field("btns", &LauncherButtonDirecting::btns)
        .Operation("PlayDirecting",
                   static_cast<void (LauncherButtonDirecting::*)()>(&PanelButtonDirecting::PlayDirecting));
    // `CurveField` is a free function that takes the builder, so it stands outside the chain and
    // needs the named `directing`.
    CurveField(directing, "ease", &PanelButtonDirecting::ease);

    auto login = ComponentRegistry::Register<LoginBtns>("LoginBtns");
    PanelFields(login)
        .Field("btn_google", &LoginBtns::btn_google)
        .Field("btn_facebook", &LoginBtns::btn_facebook)
        .Field("btn_guest", &LoginBtns::btn_guest)
        .Field("launcherdirecting", &LoginBtns::launcherdirecting);

    ComponentRegistry::Register<LauncherVideoPlayer>("LauncherVideoPlayer")
        .Field("clip", &LauncherVideoPlayer::clip)
        .Field("videolooper", &LauncherVideoPlayer::videolooper);
}

void RegisterServices() {
    // The builder needs a name because `SlidesFields` takes a non-const reference, to which a
    // temporary cannot bind.
    auto banner = ComponentRegistry::Register<ImageBanner>(ImageBanner::kComponentName);
    SlidesFields(banner).Operation("Open", &ImageBanner::Open).Operation("Close", &ImageBanner::Close);

    auto notice = ComponentRegistry::Register<ImageNotice>(ImageNotice::kComponentName);
    SlidesFields(notice)
        .Field("toggle_hide", &ImageNotice::toggle_hide)
        .Operation("Open", &ImageNotice::Open)
        .Operation("ForceOpen", &ImageNotice::ForceOpen)
        .Operation("Close", &ImageNotice::Close);

    ComponentRegistry::Register<ImageNoticeItem>(ImageNoticeItem::kComponentName)
        .Field("ri", &ImageNoticeItem::ri)
        .Operation("OnClick", &ImageNoticeItem::OnClick);

    ComponentRegistry::Register<EmailSender>("EmailSender").Operation("OpenEmail", &EmailSender::OpenEmail);
    ComponentRegistry::Register<PushManager>("PushManager").Operation("Init", &PushManager::Init);
}

}  // namespace

void RegisterStartupComponentTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the registrations below, so a nested call made during them returns at once
    // instead of registering the types twice.
    registered = true;
    RegisterUiComponentTypes();
    RegisterLauncher();
    RegisterServices();
}

}  // namespace plumvale
