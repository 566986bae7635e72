// The tutorial manager: starting tutorials, clearing them, the step calls of the screens.
#include "lobby/TutorialManager.h"

#include <memory>
#include <string>

#include "assets/AddressablesManager.h"
#include "core/LocalSaveDataManager.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "lobby/StoryRuntime.h"
#include "lobby/TutorialSettings.h"
#include "player/CharacterSettingData.h"
#include "player/UserDataManager.h"
#include "ui/BGMManager.h"
#include "ui/LobbyHub.h"

namespace plumvale {
namespace {

// Keeps track of the one running tutorial through CurTutorial and isPlaying. The start calls pick
// a Tutorial from the loaded scenes and hand it to Run, which hooks ClearTutorial and starts it.
// It comes back through ClearTutorial when its script stops, or through OnStartFailed when the
// script does not start. A finished sub tutorial is recorded through LocalSaveDataManager, while a
// main one just advances MainTutorialNum. The hook class at the end forwards the calls of other
// modules to the singleton.
constexpr const char* kLog = "[TutorialManager] ";

std::string MainId(int num) { return "Main" + std::to_string(num); }

// No growth: levels 0, the "Basic" costume, no artifacts.
std::shared_ptr<CharacterSettingData> BaseCharacter(const std::string& id) {
    return std::make_shared<CharacterSettingData>(id);
}

// Null without an AddressablesManager, so callers must test the result. The asset type is
// registered before the load that needs it.
std::shared_ptr<TutorialSettings> LoadSettings() {
    TutorialSettings::RegisterAssetType();
    AddressablesManager* assets = AddressablesManager::Instance();
    return assets != nullptr ? assets->LoadAsset<TutorialSettings>(TutorialSettings::kAddress) : nullptr;
}

}  // namespace

// Returns the member itself, refilled on each call, so a caller that may clear tutorials while
// looping needs a copy.
const TutorialManager::SubTutorialMap& TutorialManager::subTutorials() {
    dic_tutorial.clear();
    const LocalSaveDataManager& settings = LocalSaveDataManager::Instance();
    for (Tutorial* tutorial : engine::Engine::Current().FindObjectsOfType<Tutorial>(true)) {
        // A tutorial already marked for destruction can still turn up in the search and must not
        // be started or hooked again.
        if (tutorial->IsPendingDestroy() || Tutorial::IsMain(tutorial->tutorialID)) continue;
        dic_tutorial.emplace_back(engine::Ref<Tutorial>(*tutorial), settings.Get_TutorialState(tutorial->tutorialID));
    }
    return dic_tutorial;
}

void TutorialManager::ChecknSetSubTutorials() {
    // A copy, because ClearTutorial can erase entries from dic_tutorial during the loop.
    const SubTutorialMap map = subTutorials();
    for (const auto& [ref, done] : map) {
        Tutorial* tutorial = ref.Get();
        if (tutorial == nullptr) continue;
        if (done) {
            // For a tutorial that is not the running one this skips the recording and just
            // destroys it.
            ClearTutorial(*tutorial);
        } else {
            tutorial->HookManager();
        }
    }
}

void TutorialManager::StartTutorial(std::string_view key) {
    if (LocalSaveDataManager::Instance().Get_TutorialState(key)) return;
    if (isPlaying) {
        PrintLog::Log(std::string(kLog) + "\"" + std::string(key) + "\" waits: a tutorial is playing");
        return;
    }
    for (const auto& [ref, done] : subTutorials()) {
        Tutorial* tutorial = ref.Get();
        if (tutorial == nullptr) continue;
        if (tutorial->isPlaying) return;
        if (tutorial->tutorialID == key) {
            Run(*tutorial);
            // The loop walks dic_tutorial itself; leaving right after Run keeps it valid should
            // the tutorial be cleared, which erases its entry.
            return;
        }
    }
}

void TutorialManager::StartMainTutorial(int num) {
    if (num < 1 || num > 3) return;
    if (isPlaying) {
        PrintLog::LogWarning(std::string(kLog) + "main tutorial " + std::to_string(num) +
                             " not started: a tutorial is playing");
        return;
    }
    UserDataManager& user = UserDataManager::Instance();
    if (num == 1 || num == 3) {
        std::shared_ptr<TutorialSettings> settings = LoadSettings();
        // Missing settings are logged but do not stop the tutorial; the player's characters then
        // stay as they were.
        if (settings == nullptr) {
            PrintLog::LogError(std::string(kLog) + "no tutorial settings at " + TutorialSettings::kAddress);
        } else if (num == 1) {
            user.represent_character.value(settings->representCharacter);
            user.characters.clear();
            for (const std::string& id : settings->roster) user.characters.push_back(BaseCharacter(id));
            if (BGMManager* music = BGMManager::Instance()) music->Stop();
        } else {
            user.characters.clear();
            user.characters.push_back(BaseCharacter(settings->representCharacter));
        }
    }
    const std::string id = MainId(num);
    for (Tutorial* tutorial : engine::Engine::Current().FindObjectsOfType<Tutorial>(true)) {
        if (tutorial->IsPendingDestroy()) continue;
        // Tutorials passed on the way to the match are hooked as well; for one already hooked this
        // does nothing.
        tutorial->HookManager();
        if (tutorial->tutorialID == id) {
            Run(*tutorial);
            return;
        }
    }
}

// CurTutorial and isPlaying are set before StartTutorial because ClearTutorial and OnStartFailed
// compare against them. The reset below covers a tutorial without steps; a script failure is
// reported through OnStartFailed instead.
void TutorialManager::Run(Tutorial& tutorial) {
    tutorial.HookManager();
    CurTutorial = tutorial;
    isPlaying = true;
    PrintLog::Log(std::string(kLog) + "start \"" + tutorial.tutorialID + "\"");
    if (!tutorial.StartTutorial()) {
        CurTutorial.Reset();
        isPlaying = false;
    }
}

void TutorialManager::ClearTutorial(Tutorial& tutorial) {
    // Decided before anything changes, since the lines below clear the very state it is read from.
    const bool running = isPlaying && CurTutorial.Get() == &tutorial;
    if (running) {
        if (Tutorial::IsMain(tutorial.tutorialID)) {
            PrintLog::Log(std::string(kLog) + "main tutorial " + std::to_string(MainTutorialNum) + " cleared");
            // Counts up by one whatever number the id carries: after the first clear it goes from
            // 1 to 2.
            ++MainTutorialNum;
        } else {
            PrintLog::Log(std::string(kLog) + "\"" + tutorial.tutorialID + "\" cleared");
            LocalSaveDataManager::Instance().Set_TutorialState(tutorial.tutorialID, true);
            std::erase_if(dic_tutorial, [&](const auto& entry) { return entry.first.Get() == &tutorial; });
        }
        // Steps are found across the scene by id, so they are destroyed explicitly and not left to
        // the tutorial's own destruction.
        tutorial.ClearSteps();
        isPlaying = false;
    }
    engine::Destroy(tutorial);
    // Also drops the reference when it points here while isPlaying is already false.
    if (running || CurTutorial.Get() == &tutorial) CurTutorial.Reset();
}

void TutorialManager::ForceCompleteCurrentStep() {
    // No running tutorial and no step at the current index both end as null.
    TutorialStep* step = CurTutorial ? CurTutorial->Get_CurrentStep() : nullptr;
    if (step == nullptr) {
        PrintLog::LogWarning(std::string(kLog) + "no tutorial step runs to complete");
        return;
    }
    step->Complete();
}

void TutorialManager::ForceCompleteCallNaniCurrentStep() {
    TutorialStep* step = CurTutorial ? CurTutorial->Get_CurrentStep() : nullptr;
    if (step == nullptr) {
        PrintLog::LogWarning(std::string(kLog) + "no tutorial step runs to complete");
        return;
    }
    step->CompleteNCallNani();
}

// The tutorial is neither destroyed nor marked done, so it can be started again.
void TutorialManager::OnStartFailed(Tutorial& tutorial) {
    if (CurTutorial.Get() == &tutorial) {
        CurTutorial.Reset();
        isPlaying = false;
    }
    // StartMainTutorial stops the music for number 1 once its settings load, so a failed start has
    // to bring it back.
    if (tutorial.tutorialID == MainId(1)) {
        if (LobbyHub* hub = FindLobbyHub()) hub->OpenMainCanvas();
        PlayLobbyMusic();
    }
}

// ---- The hook ------------------------------------------------------------------------------------

bool TutorialManagerHook::isPlaying() const { return TutorialManager::Instance().isPlaying; }

void TutorialManagerHook::ForceCompleteCallNaniCurrentStep() {
    TutorialManager::Instance().ForceCompleteCallNaniCurrentStep();
}

bool TutorialManagerHook::HasCurrentTutorial() const {
    return TutorialManager::Instance().CurTutorial.Get() != nullptr;
}

void TutorialManagerHook::PlayCurrentStep() {
    // Without a running tutorial this does nothing and logs nothing, unlike CompleteCurrentStep,
    // which warns.
    if (Tutorial* tutorial = TutorialManager::Instance().CurTutorial.Get()) tutorial->PlayStep();
}

void TutorialManagerHook::CompleteCurrentStep() { TutorialManager::Instance().ForceCompleteCurrentStep(); }

void TutorialManagerHook::StartTutorial(std::string_view key) { TutorialManager::Instance().StartTutorial(key); }

}  // namespace plumvale
