// The lobby template made into each loaded lobby scene.
#include "lobby/LobbyScene.h"

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "lobby/LobbyComponentTypes.h"

namespace plumvale {
namespace {

// Fills a lobby scene with its content as the scene loads: the installer adds a scene-loaded hook,
// which compares the scene's name with this constant and, on a match, instantiates the template
// under the canvas. The flag that marks the hook as added lives in an engine module and not in a
// static here.
constexpr const char* kLobbySceneName = "Lobby";

struct LobbySceneHook final : engine::EngineModule {
    static constexpr const char* kModuleName = "game_lobby.LobbySceneHook";
    bool installed = false;
};

void MakeLobby(engine::Scene& scene) {
    engine::GameObject* canvas = scene.FindRoot("Canvas");
    engine::GameObject* parent = canvas != nullptr ? canvas->Find("SafeArea") : nullptr;
    if (parent == nullptr) {
        PrintLog::LogWarning("[Lobby] the lobby scene has no Canvas/SafeArea: the lobby goes to its root");
    }
    if (AddressablesManager::Instance()->Instantiate(kLobbyTemplate, parent) == nullptr) {
        PrintLog::LogError(std::string("[Lobby] the lobby template ") + kLobbyTemplate + " does not load");
    }
}

}  // namespace

void InstallLobbyScene() {
    RegisterLobbyComponentTypes();
    auto& hook = engine::EngineModules::Get<LobbySceneHook>();
    // A second hook would make the template twice per load. The component types above are
    // registered on every call, before this check.
    if (hook.installed) return;
    hook.installed = true;
    engine::Engine::Current().AddSceneLoadedHook([](engine::Scene& scene, engine::LoadSceneMode) {
        if (scene.Name() == kLobbySceneName) MakeLobby(scene);
    });
}

}  // namespace plumvale
