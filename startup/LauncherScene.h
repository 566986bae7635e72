// The launcher scene: its objects, bound to the launcher's fields and buttons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "startup/AppLauncher.h"
#include "startup/LauncherSeams.h"

namespace engine {
class Engine;
}

namespace plumvale {

/// What the launcher scene is made with.
struct LauncherSceneSettings {
    std::string applicationVersion;
    /// The content labels the content update keeps current.
    std::vector<std::string> assetLabels = {"Voice"};
    /// The push-consent popup; none keeps the launcher's headless one.
    std::shared_ptr<IPushAgreePopup> pushAgreePopup;
    /// Catalogue addresses of the launcher music and the background video; an address that does
    /// not load leaves them empty (logged by the asset loader).
    std::string musicKey = "Ingame_Resources/Sound/BGM/BGM_WorldTree_Day.wav";
    std::string videoKey = "Ingame_Resources/Video/Boss_Intro.mp4";
};

/// The scene's name in the engine.
inline constexpr const char* kLauncherScene = "Launcher";

/// Builds the launcher's objects in the scene being loaded: one screen canvas with the version
/// line, the content-update panel ("InternalUpdate"), the login buttons ("btn_google", "btn_facebook", "btn_guest"),
/// the touch-to-start panel
/// ("TouchStart", one full-screen button), the contact and community buttons ("btn_contact",
/// "btn_cafe"), the background video and the "AppLauncher" object. Returns the launcher.
AppLauncher& BuildLauncherScene(const LauncherSceneSettings& settings);

/// Registers `BuildLauncherScene` as the engine's scene `kLauncherScene`.
void RegisterLauncherScene(engine::Engine& engine, LauncherSceneSettings settings);

}  // namespace plumvale
