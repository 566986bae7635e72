// TutorialManager: the guided tutorials' manager: starts the main and sub tutorials, tracks the
// running one and records what is done.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "characters/ITutorialManager.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "lobby/ILobbyTutorial.h"
#include "lobby/Tutorial.h"

namespace plumvale {

/// Kept across scene loads; the tutorials themselves belong to their scenes. Idle (`isPlaying`
/// false, no `CurTutorial`) or running one tutorial. Main thread only.
class TutorialManager : public Singleton<TutorialManager> {
public:
    /// The scene's sub tutorials (every `Tutorial` whose id lacks "Main", inactive ones included,
    /// in scene order) with their done flags on this device.
    using SubTutorialMap = std::vector<std::pair<engine::Ref<Tutorial>, bool>>;

    engine::Ref<Tutorial> CurTutorial;
    /// The next main tutorial's number, from 1; in memory only.
    int MainTutorialNum = 1;
    bool isPlaying = false;

    /// The map rebuilt from the loaded scenes.
    const SubTutorialMap& subTutorials();
    /// At the lobby's creation: the done sub tutorials are destroyed, the others hooked.
    void ChecknSetSubTutorials();
    /// At the lobby's creation; nothing to check (no main tutorial is cleared here).
    void CheckMainTutorial() {}
    /// Starts the sub tutorial `key` unless it is done on this device, none of that id is in the
    /// scene, or a tutorial plays.
    void StartTutorial(std::string_view key);
    /// Starts main tutorial `num` (1 to 3; others do nothing, and so does any while a tutorial
    /// plays): 1 gives the player the tutorial's representative and roster and stops the music,
    /// 3 leaves the representative alone in the roster.
    void StartMainTutorial(int num);
    /// A tutorial's script has stopped (or it is dropped): records it when it was the one playing,
    /// destroys it and goes idle.
    void ClearTutorial(Tutorial& tutorial);
    /// Completes the running tutorial's current step; nothing (logged) without one.
    void ForceCompleteCurrentStep();
    /// The same, and the script goes on.
    void ForceCompleteCallNaniCurrentStep();
    /// A started tutorial's script did not start: back to idle, nothing recorded; the first main
    /// tutorial gives the lobby back its main canvas and music.
    void OnStartFailed(Tutorial& tutorial);

private:
    friend class Singleton<TutorialManager>;
    TutorialManager() = default;
    /// Makes `tutorial` the running one and starts it; back to idle when it cannot start.
    void Run(Tutorial& tutorial);
    SubTutorialMap dic_tutorial;
};

/// The manager as the screens and story commands reach it (registered through TutorialHooks).
class TutorialManagerHook final : public ITutorialManager {
public:
    bool isPlaying() const override;
    void ForceCompleteCallNaniCurrentStep() override;
    bool HasCurrentTutorial() const override;
    void PlayCurrentStep() override;
    void CompleteCurrentStep() override;
    void StartTutorial(std::string_view key) override;
};

/// The manager as the lobby reaches it (registered through LobbyHooks).
class TutorialLobbyHook final : public ILobbyTutorial {
public:
    void CheckMainTutorial() override { TutorialManager::Instance().CheckMainTutorial(); }
    void ChecknSetSubTutorials() override { TutorialManager::Instance().ChecknSetSubTutorials(); }
    int MainTutorialNum() const override { return TutorialManager::Instance().MainTutorialNum; }
    void StartMainTutorial(int num) override { TutorialManager::Instance().StartMainTutorial(num); }
};

}  // namespace plumvale
