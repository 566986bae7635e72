// The launcher scene: the scene file "Scenes/Launcher.scene" of the catalogue, built with the
// settings of the program that runs it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "startup/AppLauncher.h"
#include "startup/LauncherSeams.h"

namespace engine {
class Engine;
}

namespace plumvale {

/// What the launcher scene is made with, beside its file.
struct LauncherSceneSettings {
    std::string applicationVersion;
    /// The content labels the content update keeps current; none keeps the scene file's.
    std::optional<std::vector<std::string>> assetLabels;
    /// The push-consent popup; none keeps the launcher's headless one.
    std::shared_ptr<IPushAgreePopup> pushAgreePopup;
};

/// The scene's name in the engine, and its file's address in the catalogue.
inline constexpr const char* kLauncherScene = "Launcher";
inline constexpr const char* kLauncherSceneAddress = "Scenes/Launcher.scene";

/// Builds the objects of the launcher's scene file in the scene being loaded (the start-up's
/// components registered first): one screen canvas with the version line, the content-update
/// panel ("InternalUpdate"), the login buttons ("btn_google", "btn_facebook", "btn_guest"), the
/// touch-to-start panel ("TouchStart", one full-screen button), the contact and community
/// buttons ("btn_contact", "btn_cafe"), the background video and the "AppLauncher" object with
/// the launcher music; then gives the launcher `settings`. Returns the launcher; none when the
/// file does not load through the asset loader or holds no launcher (logged).
AppLauncher* BuildLauncherScene(const LauncherSceneSettings& settings);

/// Registers `BuildLauncherScene` as the engine's scene `kLauncherScene`.
void RegisterLauncherScene(engine::Engine& engine, LauncherSceneSettings settings);

}  // namespace plumvale
