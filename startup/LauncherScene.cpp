// The launcher scene: its file built into the scene being loaded, and the program's settings.
#include "startup/LauncherScene.h"

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Engine.h"
#include "startup/InternalUpdate.h"
#include "startup/StartupComponentTypes.h"

namespace plumvale {

// Loads the launcher's scene file, builds it, then finds the launcher among the built objects and
// overlays the program's settings on it. `RegisterLauncherScene` wraps this in a callback, so the
// same steps run when the engine loads the scene by name.
AppLauncher* BuildLauncherScene(const LauncherSceneSettings& settings) {
    RegisterStartupComponentTypes();
    AddressablesManager* assets = AddressablesManager::Instance();
    std::shared_ptr<engine::SceneAsset> file =
        assets != nullptr ? assets->LoadAsset<engine::SceneAsset>(kLauncherSceneAddress) : nullptr;
    if (file == nullptr) return nullptr;
    file->Build();
    AppLauncher* launcher = engine::Engine::Current().FindObjectOfType<AppLauncher>(true);
    if (launcher == nullptr) {
        PrintLog::LogError(std::string("The launcher scene holds no AppLauncher: ") + kLauncherSceneAddress);
        return nullptr;
    }
    launcher->applicationVersion = settings.applicationVersion;
    if (settings.pushAgreePopup) launcher->popup_pushagree = settings.pushAgreePopup;
    // The labels are replaced as a whole, never merged: a present but empty list clears the scene
    // file's labels, while an absent one keeps them.
    if (InternalUpdate* update = launcher->internalUpdate.Get(); update != nullptr && settings.assetLabels) {
        update->assetLabels = *settings.assetLabels;
    }
    return launcher;
}

void RegisterLauncherScene(engine::Engine& engine, LauncherSceneSettings settings) {
    // The callback owns the settings because it runs after this function has returned.
    engine.RegisterScene(kLauncherScene,
                         [settings = std::move(settings)](engine::Scene&) { BuildLauncherScene(settings); });
}

}  // namespace plumvale
