// The battle scene's round flow.
#include "battle_scene/InGameFlowManager.h"

#include <utility>

#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle_scene/ArrowPointer.h"
#include "battle_scene/BattleResultHooks.h"
#include "battle_scene/CharacterSpawner.h"
#include "battle_scene/CharacterTile.h"
#include "battle_scene/DirectingManager.h"
#include "battle_scene/IBattleTutorial.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/IBoardTiles.h"
#include "battle_scene/IRoundPiece.h"
#include "battle_scene/InGameCharacterManager.h"
#include "battle_scene/InGameRayCaster.h"
#include "battle_scene/PanelCharacterBuy.h"
#include "battle_scene/RoundPieceOf.h"
#include "battle_scene/SceneLoadScreen.h"
#include "battle_scene/TutorialBlockText.h"
#include "battle_scene/UserCostManager.h"
#include "battle_scene/VisualSimulatorLoader.h"
#include "battle_view/BackgroundDirector.h"
#include "battle_view/InGameBGM.h"
#include "battle_view/InGameTimeController.h"
#include "battle_view/SkillEventSubject.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/media/ObjectPools.h"
#include "engine/text/Localization.h"
#include "engine/tween/TweenSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/AudioFXManager.h"
#include "ui/BGMManager.h"

namespace plumvale {
namespace {

/// Owns the battle loop's routine, apart from the flow's own routines: the round end starts
/// from inside the loop's step and must not become a child of the loop it stops.
class BattleLoopRunner final : public engine::Component {};

}  // namespace

// Runs a battle from its entry to the return to the lobby, as a chain of callbacks and routines
// around gameState. An entry records the battle and sets up the stage, and the directing then
// leads to the preparation phase. The start button builds a core from both logic groups and runs
// its loop, which reports the side that was wiped out. From there the flow goes to the defeat
// panel, the next preparation or the result strategy. Awake must come first, since the loop runs
// on the child object it creates.
void InGameFlowManager::Awake() {
    auto& runner = engine::GameObject::Create("BattleLoop");
    runner.SetParent(&GetGameObject(), false);
    loopRunner_ = engine::Ref<engine::Component>(runner.AddComponent<BattleLoopRunner>());
    curRound = 0;
}

// Searches again whenever the reference is empty, so a manager that appears later is still found.
// The result can be null and callers check it.
DirectingManager* InGameFlowManager::Directing() {
    if (directingManager.Get() == nullptr) {
        directingManager = engine::Engine::Current().FindObjectOfType<DirectingManager>();
    }
    return directingManager.Get();
}

// Never null: a missing component is added to the flow's own object on first use, so a battle that
// sets no music adds none.
InGameBGM& InGameFlowManager::Bgm() {
    if (ingamebgm.Get() == nullptr) {
        InGameBGM* found = GetComponent<InGameBGM>();
        ingamebgm = found != nullptr ? found : &GetGameObject().AddComponent<InGameBGM>();
    }
    return *ingamebgm;
}

// Returns its own list, empty without a board. The pointers do not own the pieces, so fetch the
// list again after a wait instead of keeping it.
std::vector<IBoardPiece*> InGameFlowManager::Pieces(GroupType side) {
    InGameCharacterManager* board = cm.Get();
    if (board == nullptr) return {};
    return side == GroupType::Left ? board->userChess().GetAllChess() : board->enemyChess().GetAllChess();
}

// Follows the loop's routine, not gameState: it is still false during the round start directing,
// and still true while a round end waits for a skill event.
bool InGameFlowManager::IsBattleActive() const { return coBattleCoreLoop.IsRunning(); }

std::vector<StageDatas::RoundResources> InGameFlowManager::RoundResourcesList() const {
    return settingInfo.stageInfo.mapinfo.RoundResources;
}

// ---- Entries ----------------------------------------------------------------------------------

void InGameFlowManager::SetLoadedStageDatas(std::string token, std::vector<std::string> userCharacters,
                                            StageDatas::StageInfo info, std::int32_t type, std::int32_t diff,
                                            std::int32_t startCost) {
    Enter(eBattleEntry::Stage, std::move(token), std::move(userCharacters), std::move(info), type, diff, startCost);
}

void InGameFlowManager::SetLoadedMazeDatas(std::string token, std::vector<std::string> userCharacters,
                                           StageDatas::StageInfo info, std::int32_t startCost) {
    // The two zeros for type and difficulty are placeholders: Enter does not store them for a
    // maze, so the fresh record keeps its defaults.
    Enter(eBattleEntry::Maze, std::move(token), std::move(userCharacters), std::move(info), 0, 0, startCost);
}

void InGameFlowManager::SetLoadedTutorial(std::string token, std::vector<std::string> userCharacters,
                                          StageDatas::StageInfo info, std::int32_t type, std::int32_t diff,
                                          std::int32_t startCost) {
    Enter(eBattleEntry::Tutorial, std::move(token), std::move(userCharacters), std::move(info), type, diff, startCost);
}

// Shared by the three entries. The record is filled before the result strategy is made from it,
// the strategy exists before the HUD binds to it, and the stage set-up comes last because its
// callback reads all of this.
void InGameFlowManager::Enter(eBattleEntry entry, std::string token, std::vector<std::string> userCharacters,
                              StageDatas::StageInfo info, std::int32_t type, std::int32_t diff,
                              std::int32_t startCost) {
    // The title has to be read here, before info is moved into the record below.
    if (engine::GameObject* title = engine::Engine::Current().Find("StageTitleText")) {
        if (auto* text = title->GetComponent<engine::Text>()) {
            text->text = engine::Localization::GetTranslation(info.mapinfo.namekey);
        }
    }
    // Board input stays blocked until BeginFirstPreparation lifts this same reason.
    InGameRayCaster::SetBlocked(InGameRayCaster::eBlockReason::StageSetup, true);
    // Starting from an empty record keeps values of an earlier battle out, notably the stage type
    // and difficulty, which a maze does not set.
    settingInfo = StageSettingInfo{};
    settingInfo.StartCost = startCost;
    settingInfo.userPartySetting = std::move(userCharacters);
    settingInfo.stageToken = std::move(token);
    settingInfo.stageInfo = std::move(info);
    if (entry != eBattleEntry::Maze) {
        settingInfo.stageType = type;
        settingInfo.stageDiff = diff;
    }
    // Without a factory this stays empty, and RoundClear then logs an error when the last round is
    // won.
    resultCallbacks = nullptr;
    if (resultCallbacksFactory) {
        // The strategy may ask for the lobby late, so it gets a reference that turns empty with
        // the flow instead of a bare this.
        engine::Ref<InGameFlowManager> self(*this);
        resultCallbacks = resultCallbacksFactory(entry, settingInfo,
                                                 [self](std::function<void()> loadend, std::function<void()> fadeend) {
                                                     if (InGameFlowManager* flow = self.Get()) {
                                                         flow->LoadLobby(std::move(loadend), std::move(fadeend));
                                                     }
                                                 });
    }
    if (IRoundHud* panels = hud.Get(); panels != nullptr && resultCallbacks) panels->BindResults(*resultCallbacks);
    // The start cost is added, not set: 3 in hand and a StartCost() of 10 give 13. NextPreparation
    // adds it again, so unspent cost carries over between rounds.
    if (UserCostManager* cost = costManager.Get()) cost->CurCost.value(cost->CurCost.value() + StartCost());
    // The tutorial is handed out before InitStage, so the shop and the spawner already know it
    // when the first offers and enemies are made.
    if (entry == eBattleEntry::Tutorial) {
        if (auto* tutorial = engine::Engine::Current().FindObjectOfType<IBattleTutorial>(true)) {
            tutorial_ = RefTo(*tutorial);
            if (IRoundHud* panels = hud.Get()) panels->SetTutorial(*tutorial);
            if (PanelCharacterBuy* shop = characterBuyPanel.Get()) shop->SetTutorialMethodes(tutorial);
            if (CharacterSpawner* spawner = cs.Get()) spawner->SetTutorialMethod(tutorial);
            if (ArrowPointer* arrow = arrowPointer.Get()) arrow->SetTutorialMethodes(tutorial);
        } else {
            PrintLog::LogWarning("Tutorial battle without a tutorial in the scene");
        }
    }
    // Handed to the stage directing as its callback, so it reads the resources from the record and
    // not from the parameters, which are gone by then.
    InitStage([this, entry] {
        const auto& resources = settingInfo.stageInfo.mapinfo.RoundResources;
        // A map without round resources simply has no pre-round script.
        if (entry == eBattleEntry::Stage && !resources.empty() && !resources[0].naniscript_pre.empty()) {
            if (DirectingManager* directing = Directing()) {
                // The preparation continues from the script's callback, hence the return below.
                // That callback captures this, so the task is bound to the component.
                directing
                    ->InitializeNaniAsync(resources[0].naniscript_pre, [this, entry] { BeginFirstPreparation(entry); })
                    .BindTo(*this);
                return;
            }
        }
        BeginFirstPreparation(entry);
    });
}

// Places the first round's enemies, fills the shop and then hands the callback to the StageInit
// directing.
void InGameFlowManager::InitStage(std::function<void()> callback) {
    if (IRoundHud* panels = hud.Get()) panels->PrepareStage();
    // While this state lasts OnRoundStart refuses the start button, so a round cannot begin on a
    // half-built board.
    gameState = eGameState::RoundChanging;
    if (CharacterSpawner* spawner = cs.Get()) spawner->AddRoundEnemies(settingInfo.stageInfo.battleinfo, curRound);
    if (PanelCharacterBuy* shop = characterBuyPanel.Get(); shop != nullptr && shop->action_refresh) {
        auto refresh = shop->action_refresh;  // a copy: the tutorial may replace it while it runs
        refresh();
    }
    if (IRoundHud* panels = hud.Get()) {
        panels->SetRoundProgress(static_cast<int>(settingInfo.stageInfo.battleinfo.rounds.size()));
    }
    DirectingManager* directing = Directing();
    if (directing == nullptr) {
        PrintLog::LogError("InGameFlowManager: no DirectingManager in the scene");
        // The callback is dropped here, so the flow stays in RoundChanging with board input
        // blocked.
        return;
    }
    directing->ResetStageInitDirecting();
    directing->StartDirecting(eDirectingType::StageInit, std::move(callback));
}

// Reached directly from the stage directing or after the opening script. It opens the state and
// the input first, so the tutorial starts on a board that already accepts actions.
void InGameFlowManager::BeginFirstPreparation(eBattleEntry entry) {
    if (DirectingManager* directing = Directing())
        directing->PlayDirecting("CharacterBuyPanel", eDirectingType::StageInit);
    gameState = eGameState::PrePareRound;
    InGameRayCaster::SetBlocked(InGameRayCaster::eBlockReason::StageSetup, false);
    if (entry == eBattleEntry::Tutorial) {
        if (IBattleTutorial* running = tutorial_.Get()) running->StartMainTutorial(kTutorialBattleNum);
        HookTutorialButton("ButtonGameSpeed");
        HookTutorialButton("ButtonOption");
    }
}

// Makes a button show the tutorial's notice instead of doing its usual work.
void InGameFlowManager::HookTutorialButton(const char* name) {
    engine::GameObject* object = engine::Engine::Current().Find(name);
    auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) return;
    // Binding 0 is switched off before the notice is looked up, so it stays off even when the
    // scene has no notice. The listener added below is separate and still runs.
    if (button->onClick.BoundCount() > 0) button->onClick.SetBoundEnabled(0, false);
    auto* notice = engine::Engine::Current().FindObjectOfType<TutorialBlockText>();
    if (notice == nullptr) return;
    engine::Ref<TutorialBlockText> ref(*notice);
    button->onClick.Add([ref] {
        if (TutorialBlockText* n = ref.Get()) n->Show();
    });
}

void InGameFlowManager::OnStartSimulator(std::shared_ptr<BattleMode_CharacterGroup> group_left,
                                         std::shared_ptr<BattleMode_CharacterGroup> group_right) {
    // The component is reused when it exists, so repeated simulations do not pile up components on
    // the flow's object.
    SimulatorEntry* entry = GetComponent<SimulatorEntry>();
    if (entry == nullptr) entry = &GetGameObject().AddComponent<SimulatorEntry>();
    entry->OnStartSimulator(*this, std::move(group_left), std::move(group_right));
}

// The short form of a round: no ready or run panel, no round start for the pieces and no boss bar.
// Its result goes to OnSimulatorEnd, not to the round end.
void InGameFlowManager::StartSimulatorBattle() {
    gameState = eGameState::RoundInProgress;
    CreateNewBattleCore([this](GroupType side) { OnSimulatorEnd(side); });
    InGameCharacterManager* board = cm.Get();
    if (IRoundHud* panels = hud.Get(); panels != nullptr && board != nullptr && board->userChess().preMadeGroup) {
        panels->StartBattleLog(*board->userChess().preMadeGroup);
    }
    if (InGameTimeController* time = tc.Get()) time->OnRoundStart();
    if (PanelCharacterBuy* shop = characterBuyPanel.Get(); shop != nullptr && shop->IsOpen()) shop->Close();
    // The core already exists here, which StartCoreLoop needs. Without a directing manager the
    // loop starts at once.
    if (DirectingManager* directing = Directing()) {
        directing->StartDirecting(eDirectingType::RoundStart, [this] { StartCoreLoop(); });
    } else {
        StartCoreLoop();
    }
}

// Stops the loop and goes no further: no result panel, no next round, and gameState keeps its
// value.
void InGameFlowManager::OnSimulatorEnd(GroupType grouptype) {
    if (!TakeRoundResult()) return;
    PrintLog::Log(std::string("Simulator end, wiped out: ") + (grouptype == GroupType::Left ? "Left" : "Right"));
    StopCoreLoop();
}

// ---- Rounds -----------------------------------------------------------------------------------

void InGameFlowManager::OnRoundStart() {
    // The start button only acts while the board is being prepared.
    if (gameState != eGameState::PrePareRound) return;
    InGameCharacterManager* board = cm.Get();
    // An empty board leaves the state at PrePareRound, so the player can place a piece and press
    // start again.
    if (board == nullptr || board->userChess().GetChessCount() == 0) return;
    // Set before any other step, so a second press during the start is turned away by the check
    // above.
    gameState = eGameState::RoundInProgress;
    IRoundHud* panels = hud.Get();
    if (panels != nullptr) panels->CloseReadyPanel();
    const std::vector<IBoardPiece*> users = Pieces(GroupType::Left);
    const std::vector<IBoardPiece*> enemies = Pieces(GroupType::Right);
    if (panels != nullptr) panels->OpenRunPanel(users);
    for (IBoardPiece* piece : users) {
        if (IRoundPiece* round = RoundPieceOf(piece)) round->OnRoundStart();
    }
    for (IBoardPiece* piece : enemies) {
        if (IRoundPiece* round = RoundPieceOf(piece)) round->OnRoundStart();
    }
    // The core takes both logic groups as they stand now, so pieces and enemies must be in their
    // groups before this point.
    CreateNewBattleCore([this](GroupType side) { OnRoundEnd(side); });
    if (panels != nullptr) panels->StartBattleLog(*board->userChess().preMadeGroup);
    if (InGameTimeController* time = tc.Get()) time->OnRoundStart();
    if (PanelCharacterBuy* shop = characterBuyPanel.Get(); shop != nullptr && shop->IsOpen()) shop->Close();
    // A negative index means the round has no boss. Index 7, for example, is row 7 / 3 = 2 and
    // lane 7 % 3 = 1 on the enemy side, and the bar shows if a piece stands there.
    const int bossIndex = settingInfo.stageInfo.battleinfo.GetBossIndex(curRound);
    if (bossIndex >= 0 && panels != nullptr) {
        IBoardTiles* tiles = tm.Get();
        IBoardPiece* boss = nullptr;
        if (tiles != nullptr && board->enemyChess().GetChess(tiles->GetTile(GroupType::Right, bossIndex), boss)) {
            panels->ShowBoss(*boss);
        }
    }
    if (DirectingManager* directing = Directing()) {
        // The fight waits for the directing's callback, so gameState already says RoundInProgress
        // while no loop runs yet.
        directing->StartDirecting(eDirectingType::RoundStart, [this] { StartCoreLoop(); });
    }
}

void InGameFlowManager::CreateNewBattleCore(std::function<void(GroupType)> callback_result) {
    // The old core goes first, so that without a board there is none left and StartCoreLoop does
    // nothing.
    battleCore.reset();
    InGameCharacterManager* board = cm.Get();
    if (board == nullptr) return;
    // Lowered before the new core exists, so its first report is accepted.
    roundResultTaken_ = false;
    engine::Ref<InGameFlowManager> self(*this);
    battleCore = std::make_shared<BattleMode_Core>(board->userChess().preMadeGroup, board->enemyChess().preMadeGroup,
                                                   [self, callback = std::move(callback_result)](GroupType side) {
                                                       if (self.Get() != nullptr && callback) callback(side);
                                                   });
}

// Lets one result through per core. If the right side is reported wiped out and then the left, the
// first report counts and the round is won; the second gets false and a warning.
bool InGameFlowManager::TakeRoundResult() {
    if (roundResultTaken_) {
        PrintLog::LogWarning("InGameFlowManager: a second result of the round ignored");
        return false;
    }
    roundResultTaken_ = true;
    return true;
}

void InGameFlowManager::StartCoreLoop() {
    PrintLog::Log("BattleStart");
    if (coBattleCoreLoop.IsRunning()) {
        // A second loop would run the same sides twice per frame: keep the running one.
        PrintLog::LogError(kLoopHeldError);
        return;
    }
    if (!battleCore || loopRunner_.Get() == nullptr) return;
    // The loop belongs to battleCore, so it has to be stopped before CreateNewBattleCore replaces
    // the core; RoundEndRoutine does that between rounds.
    coBattleCoreLoop = loopRunner_->StartRoutine(battleCore->Loop());
}

void InGameFlowManager::StopCoreLoop() {
    if (engine::Component* runner = loopRunner_.Get()) runner->StopRoutine(coBattleCoreLoop);
    // The emptied handle makes IsBattleActive false at once and lets StartCoreLoop accept the next
    // loop.
    coBattleCoreLoop = engine::RoutineHandle();
}

// grouptype is the side that was wiped out. This part hides the bars at once but leaves the loop
// running; RoundEndRoutine stops it when the skill event is over.
void InGameFlowManager::OnRoundEnd(GroupType grouptype) {
    if (!TakeRoundResult()) return;
    if (IRoundHud* panels = hud.Get()) {
        panels->CloseRunPanel();
        panels->HideBoss();
    }
    for (GroupType side : {GroupType::Left, GroupType::Right}) {
        for (IBoardPiece* piece : Pieces(side)) {
            if (IRoundPiece* round = RoundPieceOf(piece)) round->ShowStatus(false);
        }
    }
    StartRoutine(RoundEndRoutine(grouptype));
}

engine::Routine InGameFlowManager::RoundEndRoutine(GroupType grouptype) {
    // The subject is looked up again each frame, so the wait also ends when it disappears. The
    // battle loop keeps running meanwhile, so an active skill event can play out.
    while (SkillEventSubject* subject = ssub.Get()) {
        if (!subject->isEventActivated()) break;
        co_await engine::WaitForNextFrame();
    }
    StopCoreLoop();
    for (GroupType side : {GroupType::Left, GroupType::Right}) {
        for (IBoardPiece* piece : Pieces(side)) {
            // Done after the loop has stopped, so no further battle step can put new buffs on the
            // pieces.
            if (IRoundPiece* round = RoundPieceOf(piece)) round->ReleaseAllBuffItems();
        }
    }
    gameState = eGameState::RoundChanging;
    if (IRoundHud* panels = hud.Get()) panels->CloseCharacterDetail();
    if (InGameTimeController* time = tc.Get()) time->OnRoundEnd();
    // Real time, so the pause lasts two seconds at any game speed.
    co_await engine::WaitForSecondsRealtime(2.0f);
    // The user's side was wiped out: the routine ends with the defeat panel, and neither the round
    // index nor the board changes.
    if (grouptype == GroupType::Left) {
        if (IRoundHud* panels = hud.Get()) panels->OpenDefeat();
        co_return;
    }
    const std::vector<StageDatas::RoundResources> resources = RoundResourcesList();
    // A map may list fewer resources than rounds. With 2 entries and curRound 2 the test 2 < 2
    // fails, and the round is cleared without a closing script.
    if (curRound < static_cast<int>(resources.size()) && !resources[curRound].naniscript_post.empty()) {
        if (DirectingManager* directing = Directing()) {
            // This routine ends while the script plays, so the callback starts RoundClear as a new
            // one.
            directing->InitializeNaniAsync(resources[curRound].naniscript_post, [this] { StartRoutine(RoundClear()); })
                .BindTo(*this);
            co_return;
        }
    }
    co_await RoundClear();
}

engine::Routine InGameFlowManager::RoundClear() {
    const int rounds = static_cast<int>(settingInfo.stageInfo.battleinfo.rounds.size());
    // curRound counts from 0: with 3 rounds, values 0 and 1 go on to another round, and 2 is the
    // last because 2 + 1 equals 3.
    if (rounds != curRound + 1) {
        PlayWinAnimation(GroupType::Right);
        co_await engine::WaitForSecondsRealtime(2.0f);
        // Pools and skill events are emptied after the win animation and before the next enemies
        // are created, so nothing of the finished round reaches them.
        engine::ObjectPools::ClearAll();
        if (SkillEventSubject* subject = ssub.Get()) subject->Clear();
        SetNextRoundResources([this] { NextPreparation(); });
        co_return;
    }
    if (!resultCallbacks) {
        PrintLog::LogError("InGameFlowManager: the battle is won but has no result strategy");
        co_return;
    }
    engine::Ref<InGameFlowManager> self(*this);
    // The strategy decides when the victory is shown and supplies the function that opens its
    // panel. It may answer later, hence the reference instead of this.
    resultCallbacks->OnGameComplete([self](std::function<void()> openPanle) {
        if (InGameFlowManager* flow = self.Get()) flow->PlayVictoryStageDirecting(std::move(openPanle));
    });
}

void InGameFlowManager::SetNextRoundResources(std::function<void()> callback) {
    // Raised first, because the enemies below are chosen by it and the directing reads the round
    // through Round().
    curRound += 1;
    // Must come before AddRoundEnemies: it empties the enemy side and would take the new enemies
    // off the board again.
    if (InGameCharacterManager* board = cm.Get()) board->ClearPreRound();
    if (CharacterSpawner* spawner = cs.Get()) spawner->AddRoundEnemies(settingInfo.stageInfo.battleinfo, curRound);
    if (DirectingManager* directing = Directing()) {
        directing->PlayChangeRoundDirecting(std::move(callback));
    } else if (callback) {
        callback();
    }
}

// Runs once the round change directing is over. The state is set first, so the rank-up check and
// the shop already work in the preparation phase.
void InGameFlowManager::NextPreparation() {
    gameState = eGameState::PrePareRound;
    if (CharacterSpawner* spawner = cs.Get()) spawner->CheckRankUpOnRoundEnd();
    if (UserCostManager* cost = costManager.Get()) cost->CurCost.value(cost->CurCost.value() + StartCost());
    if (PanelCharacterBuy* shop = characterBuyPanel.Get()) {
        // A closed shop is opened before its offers are kept or renewed; the second Open then
        // presents the settled offers.
        if (!shop->IsOpen()) shop->Open();
        shop->KeepOrRefreshForNextRound();
        shop->Open();
    }
    if (IRoundHud* panels = hud.Get()) panels->OpenReadyPanel();
}

// Takes the losing side and animates the other one: Right makes the user's pieces cheer.
void InGameFlowManager::PlayWinAnimation(GroupType defeated) {
    for (IBoardPiece* piece : Pieces(defeated == GroupType::Left ? GroupType::Right : GroupType::Left)) {
        // Whether a piece lives is read from its logic character, so this has to run before
        // ClearPreRound, which replaces those and loses who fell.
        const bool alive = piece->CoreData() && piece->CoreData()->IsAlive();
        if (piece->CurState() != eCharacterState::OnChess || !alive) continue;
        if (IRoundPiece* round = RoundPieceOf(piece)) round->PlayVictory();
    }
}

void InGameFlowManager::PlayVictoryStageDirecting(std::function<void()> openPanle) {
    StartRoutine(VictoryDirecting(std::move(openPanle)));
}

// The function is taken by value, so the routine holds its own copy across the wait. The panel
// opens three real seconds after the music stops and the victory sound starts.
engine::Routine InGameFlowManager::VictoryDirecting(std::function<void()> openPanle) {
    PlayWinAnimation(GroupType::Right);
    if (auto* music = BGMManager::Instance()) music->Stop();
    if (auto* sfx = AudioFXManager::Instance()) sfx->PlayOneShot(sfx_victoryonshot, 0.0f);
    co_await engine::WaitForSecondsRealtime(3.0f);
    if (openPanle) openPanle();
}

void InGameFlowManager::SetBackgroundResources(const StageDatas::RoundResources& roundResources) {
    // An empty id means no change, for music and map separately: a round that names just a map
    // keeps the current music playing.
    if (!roundResources.BGMId.empty())
        Bgm().ChangeBGMClip(StageDatas::RoundResources::GetBGMPath(roundResources.BGMId));
    if (!roundResources.MapId.empty()) {
        if (BackgroundDirector* background = backgroundDirector.Get()) {
            background->SetResource(StageDatas::RoundResources::GetMapPath(roundResources.MapId));
        }
    }
}

void InGameFlowManager::LoadLobby(std::function<void()> callback_loadend, std::function<void()> callback_fadeend) {
    // The loop is stopped before loading begins, so the battle does not go on behind the loading
    // screen.
    StopCoreLoop();
    // Also during a cut-in: the lobby's tweens run on world time at speed 1.
    if (InGameTimeController* time = tc.Get()) {
        time->OnReturnToLobby();
    } else {
        // Without a time controller these settings are put back here. They are global, so a battle
        // speed left in them would carry over into the lobby.
        engine::Time::SetTimeScale(1.0f);
        engine::TweenSettings::SetNewTweensIgnoreWorldTimeScale(false);
        engine::TweenSettings::SetGlobalSpeed(1.0f);
    }
    ILobbyLoader* loader = sceneLoadScreen.Get();
    if (loader == nullptr) {
        // A scene without a loader gets one here, and it is stored so that later lookups return
        // the same one.
        loader = &SceneLoadScreen::FindOrCreate();
        sceneLoadScreen.Set(loader);
    }
    // The lobby then opens straight on its menu.
    BattleResultHooks::RunLobbyReturn();
    loader->LoadLobbyScene(std::move(callback_loadend), std::move(callback_fadeend));
}

}  // namespace plumvale
