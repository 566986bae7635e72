// InGameFlowManager: the battle scene's controller: the three entries, the first round's set-up,
// each round from the start button to a wiped-out side, defeat, the next round or victory, and
// the way back to the lobby.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleMode_Core.h"
#include "battle/GroupType.h"
#include "battle_scene/IBattleParty.h"
#include "battle_scene/IDirectingFlow.h"
#include "battle_scene/ILobbyLoader.h"
#include "battle_scene/IRoundHud.h"
#include "battle_scene/InGameResultCallbacks.h"
#include "battle_scene/StageSettingInfo.h"
#include "battle_view/IInGameFlow.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/media/AudioSource.h"

namespace plumvale {

class ArrowPointer;
class BackgroundDirector;
class BattleMode_CharacterGroup;
class CharacterSpawner;
class DirectingManager;
class IBattleTutorial;
class IBoardPiece;
class IBoardTiles;
class InGameBGM;
class InGameCharacterManager;
class InGameTimeController;
class PanelCharacterBuy;
class SimulatorEntry;
class SkillEventSubject;
class UserCostManager;

/// The one controller of the battle scene; lives and dies with it. Main thread only.
///
/// A round's result is taken from the first report of its core only: the core may report twice
/// (both sides wiped before its loop is stopped), and a second report is logged and ignored.
class InGameFlowManager final : public engine::Component,
                                public IInGameFlow,
                                public IDirectingFlow,
                                public IBattleParty {
public:
    enum class eBattleEntry { Stage, Maze, Tutorial };
    /// Makes the battle's result strategy for its entry and record; `loadLobby` is the flow's
    /// LoadLobby. Set by the battle's loader; without it no strategy exists and a final victory
    /// is logged as an error.
    using ResultCallbacksFactory = std::function<std::shared_ptr<InGameResultCallbacks>(
        eBattleEntry entry, const StageSettingInfo& record,
        std::function<void(std::function<void()>, std::function<void()>)> loadLobby)>;

    /// Logged and refused when a round's loop would start while one is held.
    static constexpr const char* kLoopHeldError = "BattleModeCore not destroied";

    engine::Ref<DirectingManager> directingManager;
    /// The victory sound, set in the scene.
    engine::SoundClip sfx_victoryonshot;
    ResultCallbacksFactory resultCallbacksFactory;

    std::shared_ptr<InGameResultCallbacks> resultCallbacks;
    StageSettingInfo settingInfo;
    /// The core of the current round, or none.
    std::shared_ptr<BattleMode_Core> battleCore;

    // ---- Entries --------------------------------------------------------------------------------

    void SetLoadedStageDatas(std::string token, std::vector<std::string> userCharacters, StageDatas::StageInfo info,
                             std::int32_t type, std::int32_t diff, std::int32_t startCost);
    void SetLoadedMazeDatas(std::string token, std::vector<std::string> userCharacters, StageDatas::StageInfo info,
                            std::int32_t startCost);
    void SetLoadedTutorial(std::string token, std::vector<std::string> userCharacters, StageDatas::StageInfo info,
                           std::int32_t type, std::int32_t diff, std::int32_t startCost);
    /// The developer simulator: two ready logic groups (left: the user's side) placed on the board
    /// by the SimulatorEntry beside the flow, and fought once every living member's piece is its
    /// visual. No record, shop, rounds or result.
    void OnStartSimulator(std::shared_ptr<BattleMode_CharacterGroup> group_left,
                          std::shared_ptr<BattleMode_CharacterGroup> group_right);
    /// The simulated fight's result: the wiped-out side logged and the loop stopped; nothing follows.
    void OnSimulatorEnd(GroupType grouptype);

    /// The first round's set-up: enemies of round 0, first offers, the progress bar and the
    /// stage-init directing, whose end runs `callback`.
    void InitStage(std::function<void()> callback);
    /// The start button: acts only while preparing and with at least one piece on the board.
    void OnRoundStart();
    /// The end of a round's fight, as its core reports it (`Left`: the user's side is wiped out).
    void OnRoundEnd(GroupType grouptype);
    /// Music and map of a round.
    void SetBackgroundResources(const StageDatas::RoundResources& roundResources) override;
    /// Back to the lobby from any state: the loop stopped, world time 1.0 and the tween defaults
    /// (also during a cut-in), the scene loader asked (a new "SceneLoadScreen" when the scene has
    /// none).
    void LoadLobby(std::function<void()> callback_loadend, std::function<void()> callback_fadeend);
    /// Win animation, the music stopped, the victory sound, 3 s of real time, then `openPanle`.
    void PlayVictoryStageDirecting(std::function<void()> openPanle);
    /// The round's fight: the core's loop started ("BattleStart" logged). While a loop is held
    /// it logs kLoopHeldError and starts nothing.
    void StartCoreLoop();

    // ---- State ----------------------------------------------------------------------------------

    bool IsBattleActive() const override;
    eGameState GetGameState() const override { return gameState; }
    eGameState curGameState() const { return gameState; }
    int Round() const override { return curRound; }
    std::vector<StageDatas::RoundResources> RoundResourcesList() const override;
    std::int32_t StartCost() const { return settingInfo.StartCost; }
    /// The battle's party (the recruiting shop draws its offers from it); empty before an entry.
    const std::vector<std::string>& PartySetting() const override { return settingInfo.userPartySetting; }

    /// Scene parts, found by type on first use (tests may set them).
    SceneLookup<InGameCharacterManager> cm;
    SceneLookup<IBoardTiles> tm;
    SceneLookup<CharacterSpawner> cs;
    SceneLookup<SkillEventSubject> ssub;
    SceneLookup<InGameTimeController> tc;
    SceneLookup<UserCostManager> costManager;
    SceneLookup<PanelCharacterBuy> characterBuyPanel;
    SceneLookup<IRoundHud> hud;
    SceneLookup<BackgroundDirector> backgroundDirector;
    SceneLookup<ILobbyLoader> sceneLoadScreen;
    SceneLookup<ArrowPointer> arrowPointer;

protected:
    void Awake() override;

private:
    friend class SimulatorEntry;

    void Enter(eBattleEntry entry, std::string token, std::vector<std::string> userCharacters,
               StageDatas::StageInfo info, std::int32_t type, std::int32_t diff, std::int32_t startCost);
    void BeginFirstPreparation(eBattleEntry entry);
    void HookTutorialButton(const char* name);
    /// A new core of the board's two groups; `callback_result` takes its first report.
    void CreateNewBattleCore(std::function<void(GroupType)> callback_result);
    /// The simulated fight: `RoundInProgress`, a core reporting to OnSimulatorEnd, the battle log,
    /// the chosen speed, the shop closed, then the loop after the round-start directing.
    void StartSimulatorBattle();
    /// Whether this is the current core's first report; a later one is logged.
    bool TakeRoundResult();
    void StopCoreLoop();
    engine::Routine RoundEndRoutine(GroupType grouptype);
    engine::Routine RoundClear();
    engine::Routine VictoryDirecting(std::function<void()> openPanle);
    void SetNextRoundResources(std::function<void()> callback);
    void NextPreparation();
    void PlayWinAnimation(GroupType defeated);
    std::vector<IBoardPiece*> Pieces(GroupType side);
    DirectingManager* Directing();
    InGameBGM& Bgm();

    int curRound = 0;
    eGameState gameState = eGameState::PrePareRound;
    /// Set by a round's first result; a new core clears it.
    bool roundResultTaken_ = false;
    engine::Ref<engine::Component> loopRunner_;
    engine::RoutineHandle coBattleCoreLoop;
    engine::Ref<InGameBGM> ingamebgm;
    engine::Ref<engine::Component> tutorialBlockText_;
    /// The scene's tutorial in the tutorial battle; its main tutorial number there.
    engine::Ref<IBattleTutorial> tutorial_;
    static constexpr int kTutorialBattleNum = 2;
};

}  // namespace plumvale
