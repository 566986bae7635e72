// Tutorial: one guided tutorial of a scene: its story script and its steps, played from the
// script's start to its stop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle_scene/IBattleTutorial.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/story/StoryEngine.h"
#include "engine/ui/UiEvent.h"
#include "lobby/TutorialStep.h"

namespace plumvale {

/// A component of a scene; `tutorialID` and `script` are set in the scene. An id containing
/// "Main" marks a main tutorial. The battle scene finds it as its IBattleTutorial. Main thread only.
class Tutorial final : public engine::Component, public IBattleTutorial {
public:
    static constexpr const char* kComponentName = "Tutorial";
    /// Seconds between two refreshes of the current step's cut-out while the device is held the
    /// way the screen is drawn.
    static constexpr float kRefreshSeconds = 1.0f;

    std::string tutorialID;
    /// The story script's name (StoryEngine::ScriptAddress).
    std::string script;
    /// True from the script's start to its stop.
    bool isPlaying = false;
    /// The loading overlay's ticket, held from the start until the script plays.
    std::string ticket;
    /// The index of the current step in `steps()`.
    int curStep = 0;
    /// Raised with the tutorial when its script stops.
    engine::UiEvent<Tutorial&> onClear;

    /// Whether the id marks a main tutorial.
    static bool IsMain(std::string_view id) { return id.find("Main") != std::string_view::npos; }

    /// The scene's steps of this tutorial (inactive ones included), collected on first use;
    /// sorted by `stepNum` from the start on.
    const std::vector<engine::Ref<TutorialStep>>& steps();

    /// Starts the tutorial: the orientation watcher, the steps sorted, the overlay raised and the
    /// script started. False (nothing started) for a tutorial without steps. A script that does
    /// not start gives the overlay back, drops the story runtime and tells the manager.
    bool StartTutorial();
    /// Plays the current step; its completion reports to OnCompleteStep.
    void PlayStep();
    /// The current step, or none.
    TutorialStep* Get_CurrentStep();
    /// Advances when `stepNum` is the current index and not the last.
    void OnCompleteStep(int stepNum);
    /// Raises `onClear`.
    void CompleteTutorial();
    /// Destroys every step of the tutorial.
    void ClearSteps();

    void Player_OnPlay(const std::string& scriptName);
    void Player_OnStop(const std::string& scriptName);

    /// Hooks the manager's ClearTutorial on `onClear` once.
    void HookManager();

    // IBattleTutorial
    bool IsCurrentStep(std::string_view stepObject) const override;
    void ForceCompleteCallNaniCurrentStep() override;
    void StartMainTutorial(int num) override;

protected:
    void OnDestroy() override;

private:
    engine::Task<void> RunScriptAsync();
    engine::Routine WatchOrientation();
    void RefreshCurrentStep();
    void ReleaseListeners();

    std::vector<engine::Ref<TutorialStep>> steps_;
    bool collected_ = false;
    bool hooked_ = false;
    engine::Task<void> startUp_;
    engine::RoutineHandle watcher_;
    engine::StoryEngine::ListenerId playListener_ = 0;
    engine::StoryEngine::ListenerId stopListener_ = 0;
    bool listening_ = false;
};

}  // namespace plumvale
