// One tutorial: its steps, its script's start and stop, the orientation watcher.
#include "lobby/Tutorial.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "engine/core/TaskCanceled.h"
#include "engine/core/Wait.h"
#include "engine/services/Services.h"
#include "lobby/StoryRuntime.h"
#include "lobby/TutorialManager.h"
#include "lobby/UI_Hole.h"
#include "player/UserDataManager.h"
#include "ui/UINetworkLoadScreen.h"

namespace plumvale {

// Plays one tutorial from its start until its script stops. StartTutorial orders the steps, takes
// a loading ticket and launches RunScriptAsync, whose listeners lead to Player_OnPlay and
// Player_OnStop. The stop raises onClear, which reaches the manager's ClearTutorial once
// HookManager has run. curStep is a position in steps_, which steps() fills on first use and
// prunes of destroyed steps on later calls.
const std::vector<engine::Ref<TutorialStep>>& Tutorial::steps() {
    if (!collected_) {
        // Set even when no step matches, so the scene is searched once and steps made later are
        // not picked up.
        collected_ = true;
        for (TutorialStep* step : engine::Engine::Current().FindObjectsOfType<TutorialStep>(true)) {
            if (step->tutorialID == tutorialID) steps_.emplace_back(*step);
        }
    }
    std::erase_if(steps_, [](const engine::Ref<TutorialStep>& step) { return step.Get() == nullptr; });
    return steps_;
}

bool Tutorial::StartTutorial() {
    if (steps().empty()) {
        PrintLog::LogWarning("[Tutorial] \"" + tutorialID + "\" has no steps in the scene; it does not start");
        return false;
    }
    // The routine has no end of its own, so a second start must not add another.
    if (!watcher_.IsRunning()) watcher_ = StartRoutine(WatchOrientation());
    curStep = 0;
    // curStep is a position, not a stepNum: steps numbered 3, 1, 2 end up with number 1 at index
    // 0. The steps() call above has dropped destroyed steps, so the comparison can dereference
    // both sides.
    std::stable_sort(
        steps_.begin(), steps_.end(),
        [](const engine::Ref<TutorialStep>& a, const engine::Ref<TutorialStep>& b) { return a->stepNum < b->stepNum; });
    if (UINetworkLoadScreen* overlay = UINetworkLoadScreen::Instance()) ticket = overlay->IssueTicket();
    startUp_ = RunScriptAsync();
    return true;
}

// Works through a Ref and a copy of the script name, because the component can be destroyed during
// an await. A failure is kept as text and undone after the try block.
engine::Task<void> Tutorial::RunScriptAsync() {
    engine::Ref<Tutorial> self(*this);
    const std::string name = script;
    std::string failure;
    try {
        PrepareStoryRuntime();
        co_await engine::StoryEngine::InitializeAsync();
        if (self.Get() == nullptr) co_return;
        engine::StoryEngine::SetStringVariable(kStoryUserNameVariable,
                                               UserDataManager::Instance().nickname.ValueOrEmpty());
        // A restart would otherwise overwrite the ids of the earlier pair, which could then not be
        // removed.
        ReleaseListeners();
        playListener_ = engine::StoryEngine::AddPlayListener([self](const std::string& played) {
            if (Tutorial* t = self.Get()) t->Player_OnPlay(played);
        });
        stopListener_ = engine::StoryEngine::AddStopListener([self](const std::string& stopped) {
            if (Tutorial* t = self.Get()) t->Player_OnStop(stopped);
        });
        // Set before the await so that a failure or destruction during it still removes both
        // listeners.
        listening_ = true;
        co_await engine::StoryEngine::PreloadAndPlayAsync(name);
    } catch (const engine::TaskCanceled&) {
        // Cancellation is passed on and not treated as a failed start: nothing is logged and the
        // manager is not told.
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure.empty()) co_return;
    // OnDestroy has already removed the listeners and returned the ticket, so just the story
    // runtime is left to drop.
    if (self.Get() == nullptr) {
        engine::StoryEngine::Destroy();
        co_return;
    }
    PrintLog::LogError("[Tutorial] \"" + tutorialID + "\" (script \"" + name + "\") did not start: " + failure);
    ReleaseListeners();
    engine::StoryEngine::Destroy();
    if (UINetworkLoadScreen* overlay = UINetworkLoadScreen::Instance()) overlay->ReturnTicket(ticket);
    ticket.clear();
    TutorialManager::Instance().OnStartFailed(*this);
}

void Tutorial::ReleaseListeners() {
    if (!listening_) return;
    listening_ = false;
    engine::StoryEngine::RemoveListener(playListener_);
    engine::StoryEngine::RemoveListener(stopListener_);
}

void Tutorial::Player_OnPlay(const std::string& scriptName) {
    // The runtime is shared: another script's start is not this tutorial's.
    if (scriptName != script) return;
    if (UI_Hole* hole = UI_Hole::Instance()) hole->OffMask();
    if (UINetworkLoadScreen* overlay = UINetworkLoadScreen::Instance()) overlay->ReturnTicket(ticket);
    // Emptied so that OnDestroy does not return the same ticket again.
    ticket.clear();
    isPlaying = true;
    ApplyStorySoundSettings();
}

// Completion comes last because ClearTutorial, hooked on onClear, destroys the steps and this
// tutorial; the current step has to be stopped before that.
void Tutorial::Player_OnStop(const std::string& scriptName) {
    if (scriptName != script) return;
    if (UI_Hole* hole = UI_Hole::Instance()) hole->Close();
    isPlaying = false;
    ReleaseListeners();
    engine::StoryEngine::Destroy();
    if (TutorialStep* step = Get_CurrentStep()) step->Stop();
    CompleteTutorial();
}

void Tutorial::PlayStep() {
    TutorialStep* step = Get_CurrentStep();
    if (step == nullptr) {
        PrintLog::LogWarning("[Tutorial] \"" + tutorialID + "\" has no step " + std::to_string(curStep) + " to play");
        return;
    }
    engine::Ref<Tutorial> self(*this);
    step->Play([self](int stepNum) {
        if (Tutorial* t = self.Get()) t->OnCompleteStep(stepNum);
    });
}

TutorialStep* Tutorial::Get_CurrentStep() {
    const auto& list = steps();
    if (curStep < 0 || static_cast<std::size_t>(curStep) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(curStep)].Get();
}

// With three steps and curStep 1, a report of 1 moves to 2 and a repeated 1 is ignored. A report
// of 2 changes nothing, so the last step stays current until the script stops. The next step is
// not played from here.
void Tutorial::OnCompleteStep(int stepNum) {
    if (stepNum != curStep) return;
    if (static_cast<std::size_t>(curStep) + 1 >= steps().size()) return;
    ++curStep;
}

void Tutorial::CompleteTutorial() { onClear.Invoke(*this); }

void Tutorial::ClearSteps() {
    for (const engine::Ref<TutorialStep>& step : steps()) {
        if (TutorialStep* live = step.Get()) engine::Destroy(*live);
    }
    steps_.clear();
}

void Tutorial::HookManager() {
    // The manager hooks the same tutorial from several places; a second handler would run
    // ClearTutorial twice for one stop.
    if (hooked_) return;
    hooked_ = true;
    onClear.Add([](Tutorial& cleared) { TutorialManager::Instance().ClearTutorial(cleared); });
}

// Checks every frame while the device and screen disagree, so the first matching frame refreshes
// the step; after that it waits kRefreshSeconds between refreshes.
engine::Routine Tutorial::WatchOrientation() {
    while (true) {
        const engine::IDevice& device = engine::Services::Device();
        const engine::DeviceOrientation held = device.GetDeviceOrientation();
        if (engine::IsLandscape(held) && engine::Matches(held, device.GetScreenOrientation())) {
            RefreshCurrentStep();
            co_await engine::WaitForSeconds(kRefreshSeconds);
        } else {
            co_await engine::WaitForNextFrame();
        }
    }
}

void Tutorial::RefreshCurrentStep() {
    if (TutorialStep* step = Get_CurrentStep()) step->RefreshGraphic();
}

// Reads steps_ directly, as steps() is not const. It is therefore false until the steps are
// collected, and a destroyed step can still be listed, hence the null test.
bool Tutorial::IsCurrentStep(std::string_view stepObject) const {
    const auto& list = steps_;
    if (curStep < 0 || static_cast<std::size_t>(curStep) >= list.size()) return false;
    const TutorialStep* step = list[static_cast<std::size_t>(curStep)].Get();
    return step != nullptr && step->GetGameObject().Name() == stepObject;
}

void Tutorial::ForceCompleteCallNaniCurrentStep() { TutorialManager::Instance().ForceCompleteCallNaniCurrentStep(); }

void Tutorial::StartMainTutorial(int num) { TutorialManager::Instance().StartMainTutorial(num); }

void Tutorial::OnDestroy() {
    ReleaseListeners();
    // A ticket still held here means the script never played; without this the overlay would keep
    // waiting for it.
    if (!ticket.empty()) {
        if (UINetworkLoadScreen* overlay = UINetworkLoadScreen::Instance()) overlay->ReturnTicket(ticket);
        ticket.clear();
    }
}

}  // namespace plumvale
