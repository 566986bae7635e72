// Test support for the guided tutorials: a catalogue of tutorial scripts beside the tutorial
// settings, the main and UI cameras at 0.01 world units a pixel, and tutorials with their steps
// made in the scene.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "characters/TutorialHooks.h"
#include "core/LocalSaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/story/StoryEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiRaycaster.h"
#include "lobby/Tutorial.h"
#include "lobby/TutorialManager.h"
#include "lobby/TutorialRegistration.h"
#include "lobby/TutorialSettings.h"
#include "lobby/UI_Hole.h"
#include "player/UserDataManager.h"
#include "tests/engine/story/StoryTestFixture.h"

namespace plumvale::test {

/// One step a line: the script hands control to each step in turn and waits for it (a wait on
/// the last line holds only while a line follows).
inline std::string StepScript(int steps) {
    std::string text;
    for (int i = 0; i < steps; ++i) text += "@SwitchToTutorialMode waitForInput:true\n";
    return text + "@wait 0\n";
}

/// A 1920 x 1080 screen with the main camera and the UI camera at 0.01 world units a pixel; the UI
/// camera draws after the main one.
inline void MakeTutorialCameras() {
    engine::Screen::SetResolution(1920, 1080);
    for (const char* name : {"Main Camera", engine::StoryEngine::kUiCameraName}) {
        auto& object = engine::GameObject::Create(name);
        object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = object.AddComponent<engine::Camera>();
        camera.orthographicSize = 5.4f;
        if (std::string(name) == "Main Camera") {
            object.SetTag(engine::Camera::kMainCameraTag);
        } else {
            camera.depth = 1.0f;
        }
    }
}

class TutorialTest : public engine::test::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        TutorialHooks::Reset();
        UserDataManager::Instance().Destroy();
        TutorialManager::Instance().Destroy();
        RegisterTutorialSystem();
        MakeTutorialCameras();
        auto& canvasObject = engine::RectTransform::Create("Canvas").GetGameObject();
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::UiRaycaster>();
        canvas->SyncToScreen();
    }
    void TearDown() override {
        TutorialHooks::Reset();
        UserDataManager::Instance().Destroy();
        TutorialManager::Instance().Destroy();
        StoryTest::TearDown();
    }

    /// The sample catalogue's tutorial settings.
    static File SettingsFile() {
        std::ifstream in(std::string(PLUMVALE_SOURCE_DIR) + "/data/catalogue/GameDatas/TutorialSettings.json");
        std::stringstream content;
        content << in.rdbuf();
        return {TutorialSettings::kAddress, "json", content.str(), TutorialSettings::kAssetTypeName};
    }
    static std::shared_ptr<const TutorialSettings> Settings() {
        const nlohmann::json document = nlohmann::json::parse(SettingsFile().content);
        return std::make_shared<TutorialSettings>(document.get<TutorialSettings>());
    }

    /// `scripts` (name to text) and the settings as the catalogue.
    void Catalogue(const std::vector<std::pair<std::string, std::string>>& scripts) {
        WriteScripts(scripts, {SettingsFile()});
    }

    Tutorial& MakeTutorial(const std::string& id, const std::string& script, bool active = true) {
        auto& object = engine::GameObject::Create("Tutorial_" + id);
        Tutorial& tutorial = object.AddComponent<Tutorial>();
        tutorial.tutorialID = id;
        tutorial.script = script;
        object.SetActive(active);
        return tutorial;
    }

    /// A button of the canvas (an image 200 x 100 at `at`, canvas units from the centre).
    engine::Button& MakeButton(const std::string& name, engine::Vector2 at = {0.0f, 0.0f}) {
        auto& rect = engine::RectTransform::Create(name, canvas->GetGameObject());
        rect.SetSizeDelta({200.0f, 100.0f});
        rect.SetAnchoredPosition(at);
        rect.GetGameObject().AddComponent<engine::Image>();
        return rect.GetGameObject().AddComponent<engine::Button>();
    }

    /// An interactive button step of `id` waiting for a new button.
    TutorialStep_Event& ButtonStep(const std::string& id, int stepNum, bool active = true) {
        engine::Button& button = MakeButton("Button_" + id + "_" + std::to_string(stepNum));
        auto& object = engine::GameObject::Create("Step_" + id + "_" + std::to_string(stepNum));
        auto& step = object.AddComponent<TutorialStep_Event>();
        step.tutorialID = id;
        step.stepNum = stepNum;
        step.eventType = TutorialStep_Event::EventType::Button;
        step.button = button;
        step.rt_target = engine::RectTransform::Of(button.GetGameObject());
        object.SetActive(active);
        return step;
    }

    /// Steps until the manager is idle and the runtime is gone (a script stopped or failed).
    bool SettleIdle() {
        return RunUntil(64,
                        [] { return !TutorialManager::Instance().isPlaying && !engine::StoryEngine::IsInitialized(); });
    }
    /// Steps until `tutorial`'s script plays.
    bool UntilPlaying(Tutorial& tutorial) {
        engine::Ref<Tutorial> ref(tutorial);
        return RunUntil(64, [ref] { return ref.Get() != nullptr && ref->isPlaying; });
    }

    static TutorialManager& Manager() { return TutorialManager::Instance(); }
    static UI_Hole& Hole() { return *UI_Hole::Instance(); }
    static UserDataManager& User() { return UserDataManager::Instance(); }

    engine::Canvas* canvas = nullptr;
};

}  // namespace plumvale::test
