// The tutorials' registration at start-up.
#include "lobby/TutorialRegistration.h"

#include <memory>
#include <utility>
#include <vector>

#include "assets/AddressablesManager.h"
#include "battle_scene/BattleResultHooks.h"
#include "characters/TutorialHooks.h"
#include "core/PrintLog.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModules.h"
#include "engine/core/Scene.h"
#include "lobby/IngameTutorialResultCallback.h"
#include "lobby/LobbyHooks.h"
#include "lobby/LobbyScene.h"
#include "lobby/Tutorial.h"
#include "lobby/TutorialCharacterFocus.h"
#include "lobby/TutorialManager.h"
#include "lobby/TutorialSettings.h"
#include "lobby/UI_Hole.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

using engine::ComponentRegistry;

// Connects the tutorials to the engine and to the modules that call them.
// RegisterTutorialComponentTypes names the fields that scene data can set, with StepFields adding
// those shared by the step types. RegisterTutorialSystem puts the hooks and the battle result
// strategy in place. InstallTutorialScenes adds a scene-loaded hook that instantiates the tutorial
// templates, so it registers the component types first.
template <class T>
engine::ComponentTypeBuilder<T> StepFields(engine::ComponentTypeBuilder<T> builder) {
    builder.Field("tutorialID", &TutorialStep::tutorialID).Field("stepNum", &TutorialStep::stepNum);
    // Chosen at compile time from the base class: TutorialCharacterFocus derives from
    // TutorialStep_Focus and gets these five fields, while a plain TutorialStep keeps just the two
    // above. A class counts as its own base here, so TutorialStep_Focus gets them too.
    if constexpr (std::is_base_of_v<TutorialStep_Focus, T>) {
        builder.Field("size", &TutorialStep_Focus::size)
            .Field("posOffset", &TutorialStep_Focus::posOffset)
            .Field("rt_target", &TutorialStep_Focus::rt_target)
            .Field("t_target", &TutorialStep_Focus::t_target)
            .Field("hole_interactive", &TutorialStep_Focus::hole_interactive, true);
    }
    if constexpr (std::is_base_of_v<TutorialStep_Text, T>) {
        builder.Field("localizingkey", &TutorialStep_Text::localizingkey)
            .Field("padding", &TutorialStep_Text::padding)
            .Field("direction", &TutorialStep_Text::direction, UI_Hole::TextDirection::Left);
    }
    return builder;
}

// Holds the installed flag as an engine module and not as a static, so the flag belongs to the
// engine whose hook it guards.
struct TutorialScenesHook final : engine::EngineModule {
    static constexpr const char* kModuleName = "game_lobby.TutorialScenesHook";
    bool installed = false;
};

// Compared with the loaded scene's name as a whole; a scene under another name gets no tutorials.
constexpr const char* kLobbySceneName = "Lobby";
constexpr const char* kBattleSceneName = "InGame";

void MakeTutorials(const char* address) {
    // A template that does not load is logged and the scene carries on without its tutorials.
    if (AddressablesManager::Instance()->Instantiate(address) == nullptr) {
        PrintLog::LogError(std::string("[Tutorial] the tutorials' template ") + address + " does not load");
    }
}

}  // namespace

void RegisterTutorialComponentTypes() {
    // Both RegisterTutorialSystem and InstallTutorialScenes call this, in either order; the flag
    // lets the first call do the work.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<Tutorial>(Tutorial::kComponentName)
        .Field("tutorialID", &Tutorial::tutorialID)
        .Field("script", &Tutorial::script);
    StepFields(ComponentRegistry::Register<TutorialStep>(TutorialStep::kComponentName));
    StepFields(ComponentRegistry::Register<TutorialStep_Focus>(TutorialStep_Focus::kComponentName));
    StepFields(ComponentRegistry::Register<TutorialStep_Text>(TutorialStep_Text::kComponentName));
    StepFields(ComponentRegistry::Register<TutorialStep_Event>(TutorialStep_Event::kComponentName))
        .Field("eventType", &TutorialStep_Event::eventType, TutorialStep_Event::EventType::Button)
        .Field("button", &TutorialStep_Event::button)
        .Field("toggle", &TutorialStep_Event::toggle)
        .Field("tweenbutton", &TutorialStep_Event::tweenbutton)
        .template Setter<std::vector<engine::BoundCall>>(
            "myevent", [](TutorialStep_Event& step, const std::vector<engine::BoundCall>& calls) {
                // The scene supplies a list of named calls, so each is bound to the event under
                // its own name instead of being copied into a field.
                for (const engine::BoundCall& bound : calls) step.myevent.Bind(bound.name, bound.call);
            });
    StepFields(ComponentRegistry::Register<TutorialCharacterFocus>(TutorialCharacterFocus::kComponentName))
        .Field("targetCharacterID", &TutorialCharacterFocus::targetCharacterID);
}

void RegisterTutorialSystem() {
    RegisterTutorialComponentTypes();
    TutorialSettings::RegisterAssetType();
    // TutorialManagerHook has no state of its own and forwards to the TutorialManager singleton,
    // so replacing it on a repeated call loses no progress.
    TutorialHooks::SetTutorialManager(std::make_shared<TutorialManagerHook>());
    TutorialHooks::SetTutorialHole(std::make_shared<UI_HoleHook>());
    LobbyHooks::SetTutorial(std::make_shared<TutorialLobbyHook>());
    // Registers a factory, not an instance: each call builds a new callback object and moves the
    // stage info and the lobby loader into it. The explicit base pointer makes the lambda return
    // the interface type.
    BattleResultHooks::SetTutorialStrategy([](StageSettingInfo info, InGameResultCallbacks::LoadLobbyFn loadLobby) {
        return std::shared_ptr<InGameResultCallbacks>(
            std::make_shared<IngameTutorialResultCallback>(std::move(info), std::move(loadLobby)));
    });
}

void InstallTutorialScenes() {
    InstallLobbyScene();
    // The templates contain these components, so the types must be known before the hook below can
    // instantiate one.
    RegisterTutorialComponentTypes();
    auto& hook = engine::EngineModules::Get<TutorialScenesHook>();
    // A second hook would instantiate the template twice per load and leave two tutorials with the
    // same id in the scene.
    if (hook.installed) return;
    hook.installed = true;
    engine::Engine::Current().AddSceneLoadedHook([](engine::Scene& scene, engine::LoadSceneMode) {
        if (scene.Name() == kLobbySceneName) {
            MakeTutorials(kLobbyTutorialsTemplate);
            // The lobby checked its sub tutorials when it was made, before these were.
            TutorialManager::Instance().ChecknSetSubTutorials();
        } else if (scene.Name() == kBattleSceneName && !UserDataManager::Instance().tutorial) {
            // The player's tutorial flag is read at each load, so once it is set the next battle
            // scene is made without these.
            MakeTutorials(kBattleTutorialsTemplate);
        }
    });
}

}  // namespace plumvale
