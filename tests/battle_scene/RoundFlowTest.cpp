// The round flow on a headless board: entry, first preparation, the start button, a round's end
// after any skill cut-in, the next round, defeat and victory, the lobby return, pre- and
// post-round scripts, and the faults held off (a second result, a second loop); and a round of
// fighter pieces, whose attacks play their effect roots.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleMode_Character.h"
#include "battle_scene/BattleHud.h"
#include "battle_scene/CharacterDirecting.h"
#include "battle_scene/DirectingGraph.h"
#include "battle_scene/DirectingManager.h"
#include "battle_scene/FighterBoardPiece.h"
#include "battle_scene/IBattleTutorial.h"
#include "battle_scene/ILobbyLoader.h"
#include "battle_scene/IRoundHud.h"
#include "battle_scene/IRoundPiece.h"
#include "battle_scene/InGameFlowManager.h"
#include "battle_scene/InGameRayCaster.h"
#include "battle_scene/PanelCharacterBuy.h"
#include "battle_scene/PanelDefeat.h"
#include "battle_scene/RoundPieceOf.h"
#include "battle_scene/SceneLoadScreen.h"
#include "battle_scene/TutorialBlockText.h"
#include "battle_view/EffectObjects.h"
#include "battle_view/EffectRoot.h"
#include "battle_view/FighterReactions.h"
#include "battle_view/InGameCharacter.h"
#include "battle_view/InGameTimeController.h"
#include "battle_view/SkillEventSubject.h"
#include "core/LocalSaveDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/story/StoryEngine.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "tests/battle_scene/BattleSceneFixture.h"
#include "ui/AudioFXManager.h"
#include "ui/UINetworkLoadScreen.h"

namespace plumvale::test {
namespace {

using Level = StageDatas::RoundResources::eDirectLevel;

/// Records the flow's calls into one shared log.
class RecordingHud final : public engine::Component, public IRoundHud {
public:
    // Set by the fixture right after the component is added. Note uses it unchecked, so no call
    // may come before that.
    std::vector<std::string>* log = nullptr;
    void Note(const std::string& what) { log->push_back(what); }
    void PrepareStage() override { Note("hud.prepare"); }
    void SetRoundProgress(int rounds) override { Note("hud.progress " + std::to_string(rounds)); }
    void BindResults(InGameResultCallbacks&) override { Note("hud.bind"); }
    void SetTutorial(IBattleTutorial&) override { Note("hud.tutorial"); }
    void OpenReadyPanel() override { Note("hud.ready"); }
    void CloseReadyPanel() override { Note("hud.ready.close"); }
    void OpenRunPanel(const std::vector<IBoardPiece*>&) override { Note("hud.run"); }
    void CloseRunPanel() override { Note("hud.run.close"); }
    void StartBattleLog(BattleMode_CharacterGroup&) override { Note("hud.log"); }
    void ShowBoss(IBoardPiece&) override { Note("hud.boss"); }
    // This call and the next leave no entry, so they cannot disturb checks on the first or last
    // line of the log.
    void HideBoss() override {}
    void CloseCharacterDetail() override {}
    void OpenDefeat() override { Note("defeat"); }
};

class RecordingResults final : public InGameResultCallbacks {
public:
    std::vector<std::string>* log = nullptr;
    VictoryDirecting victory;
    void OnGameComplete(VictoryDirecting playVictory) override {
        log->push_back("complete");
        // The directing is kept instead of played, so a test can start it at a chosen moment and
        // time it. It moves in here and is empty until a completion arrives.
        victory = std::move(playVictory);
    }
    void RetryStage() override {}
    void LoadLobby() override {}
    void LoadLobbyWithCharacterManagement() override {}
    void LoadLobbyWithNextStage() override {}
};

class RecordingLoader final : public engine::Component, public ILobbyLoader {
public:
    int loads = 0;
    // Counts the request and drops both callbacks, so the scene stays as it is and a test can go
    // on after a lobby return.
    void LoadLobbyScene(std::function<void()>, std::function<void()>) override { ++loads; }
};

/// The round calls a fighter visual gets.
class RecordingRoundPiece final : public engine::Component, public IRoundPiece {
public:
    std::vector<std::string>* log = nullptr;
    void OnRoundStart() override {}
    void ShowStatus(bool) override {}
    void ReleaseAllBuffItems() override {}
    void SetPrePareRound() override {}
    // The one round call that is logged. Every piece that plays its win animation adds an entry,
    // so the count can exceed one per round.
    void PlayVictory() override { log->push_back("victory"); }
    void PlayLifted(bool) override {}
    void PlaySpawnVoice() override {}
};

/// The scene's tutorial in the tutorial battle: notes its main tutorial's start and whether the
/// speed button still ran its own action then.
class RecordingBattleTutorial final : public engine::Component, public IBattleTutorial {
public:
    std::vector<std::string>* log = nullptr;
    engine::Ref<engine::Button> speed;
    bool IsCurrentStep(std::string_view) const override { return false; }
    void ForceCompleteCallNaniCurrentStep() override {}
    void StartMainTutorial(int num) override {
        // The button's first binding is its own action. While that is enabled the flow has not yet
        // taken the button over; with no button set, the entry reads as after the hooks.
        const bool own = speed && speed->onClick.IsBoundEnabled(0);
        log->push_back("main " + std::to_string(num) + (own ? " before the hooks" : " after the hooks"));
    }
};

class RoundFlowTest : public BattleSceneTest {
protected:
    static constexpr int kStartCost = 10;

    void SetUp() override {
        // The base fixture goes first, since the lines below use the spawner, board, cost and flow
        // it makes.
        BattleSceneTest::SetUp();
        ASSERT_TRUE(engine::Assets::OpenCatalogue(AddressablesManager::CatalogueFolder()));
        engine::Destroy(flow->GetGameObject());  // the flow under test is the scene's flow
        // Cleared because the object it pointed to is being destroyed.
        flow = nullptr;
        LocalSaveDataManager::Instance().Set_SpeedModeState(2);  // 2x
        UserDataManager::Instance().nickname.value(std::string("Ash"));
        auto& scene = engine::GameObject::Create("Scene");
        subject_ = &scene.AddComponent<SkillEventSubject>();
        time_ = &scene.AddComponent<InGameTimeController>();
        hud_ = &scene.AddComponent<RecordingHud>();
        hud_->log = &log_;
        auto& shopObject = engine::GameObject::Create("PanelCharacterBuy");
        shopObject.AddComponent<engine::CanvasGroup>();
        // Both children exist before the shop component is added, so they are there when it looks
        // for them.
        engine::GameObject::Create("Unlock", &shopObject);
        engine::GameObject::Create("Lock", &shopObject);
        shop_ = &shopObject.AddComponent<PanelCharacterBuy>();
        // Each refresh of the offers leaves an entry, which is how tests tell whether a locked
        // shop kept its offers.
        shop_->action_refresh = [this] { log_.push_back("shop.refresh"); };
        loader_ = &scene.AddComponent<RecordingLoader>();
        auto& directingObject = engine::GameObject::Create("Directing");
        directing_ = &directingObject.AddComponent<DirectingManager>();
        directingObject.AddComponent<DirectingGraph>();
        auto& chesses = engine::GameObject::Create("Chesses");
        chesses.AddComponent<CharacterDirecting>();
        // Registers the piece directing under the name of its object, as part of the stage's
        // directing.
        directing_->InitStageObjects.push_back({"Chesses", {engine::Ref<engine::GameObject>(chesses), {}, {}}});
        game_ = &engine::GameObject::Create("Flow").AddComponent<InGameFlowManager>();
        game_->resultCallbacksFactory = [this](InGameFlowManager::eBattleEntry, const StageSettingInfo&, auto) {
            auto results = std::make_shared<RecordingResults>();
            results->log = &log_;
            // A borrowed pointer: ownership goes to the flow with the returned shared pointer. It
            // is null until a stage is entered and valid as long as the flow keeps that strategy.
            results_ = results.get();
            return results;
        };
        // Must be in place before a stage is entered, because entering spawns the first round's
        // enemies. The step after it lets the new components start and the old flow go.
        spawner->SetPieceFactory(std::make_unique<RecordingFactory>(&log_));
        Step(1);
    }

    /// Adds the round recorder to every piece the spawner makes.
    class RecordingFactory final : public IPieceFactory {
    public:
        explicit RecordingFactory(std::vector<std::string>* log) : log_(log) {}
        std::string TemplateAddress(bool) const override { return {}; }
        IBoardPiece& AddPiece(engine::GameObject& object, bool isEnemy) override {
            // The recorder sits on the same object as the piece, where the flow can reach it for
            // the round calls.
            object.AddComponent<RecordingRoundPiece>().log = log_;
            return object.AddComponent<HeadlessPiece>(isEnemy);
        }

    private:
        std::vector<std::string>* log_;
    };

    /// A stage of `rounds` rounds, one slime each, with one resources entry for round 0.
    static StageDatas::StageInfo Stage(int rounds, std::string pre = {}, std::string post = {}) {
        // Stage(2), for example, has two rounds with one slime each, but just round 0 has an entry
        // with scripts. Round 1 therefore covers the case of a round without resources.
        StageDatas::StageInfo info;
        info.mapinfo.namekey = "Map/Test";
        for (int i = 0; i < rounds; ++i) {
            StageDatas::Round round;
            round.characters.push_back({1, 0, "mon_slime"});
            info.battleinfo.rounds.push_back(round);
        }
        StageDatas::RoundResources entry;
        entry.Round = 0;
        entry.Level = Level::None;
        entry.naniscript_pre = std::move(pre);
        entry.naniscript_post = std::move(post);
        info.mapinfo.RoundResources.push_back(entry);
        return info;
    }

    void EnterStage(StageDatas::StageInfo info) {
        // Entry works synchronously up to the spawned enemies, so state, cost and board can be
        // checked as soon as this returns.
        game_->SetLoadedStageDatas("token", {kBramble}, std::move(info), 1, 1, kStartCost);
    }
    /// Until the first preparation, playing through any pre-round script.
    void ToPreparation() {
        ASSERT_TRUE(RunUntil(400, [&] {
            // A script waits for the player at its lines; continuing on every frame carries it to
            // its end. Without a script the call has nothing to advance.
            engine::StoryEngine::Continue();
            return game_->curGameState() == eGameState::PrePareRound;
        }));
    }
    /// A piece on the board, the start button, and the round-start directing's end.
    void StartRound() {
        // The flow ignores the start button while the user's board is empty. A piece from an
        // earlier round stays on the board, so a second call in the same test adds none.
        if (board->userChess().GetChessCount() == 0) OnBoard(kBramble, 4);
        game_->OnRoundStart();
        ASSERT_EQ(game_->curGameState(), eGameState::RoundInProgress);
        // The state changes at once, but the fight begins when the round-start directing is over.
        // Waiting for it here lets callers report a result straight away.
        ASSERT_TRUE(RunUntil(64, [&] { return game_->IsBattleActive(); }));
    }
    // Hands the flow a result directly, without fighting it out: Right is the user's victory, Left
    // the defeat. It needs the core of a started round, so StartRound comes first.
    void Report(GroupType side) { game_->battleCore->onResult(side); }
    // Compares whole entries, so a search for one text does not count longer entries that contain
    // it.
    int Count(const std::string& what) const { return static_cast<int>(std::count(log_.begin(), log_.end(), what)); }

    std::vector<std::string> log_;
    SkillEventSubject* subject_ = nullptr;
    InGameTimeController* time_ = nullptr;
    RecordingHud* hud_ = nullptr;
    PanelCharacterBuy* shop_ = nullptr;
    RecordingLoader* loader_ = nullptr;
    RecordingResults* results_ = nullptr;
    DirectingManager* directing_ = nullptr;
    InGameFlowManager* game_ = nullptr;
};

TEST_F(RoundFlowTest, ATwoRoundStageRunsFromEntryToTheSecondPreparation) {
    EnterStage(Stage(2, "", "Stage_1005_Post"));
    EXPECT_EQ(game_->curGameState(), eGameState::RoundChanging);
    EXPECT_FALSE(InGameRayCaster::enable());
    EXPECT_EQ(cost->CurCost.value(), kStartCost);
    EXPECT_EQ(board->enemyChess().GetChessCount(), 1);
    ToPreparation();
    EXPECT_TRUE(InGameRayCaster::enable());

    game_->OnRoundStart();  // nothing on the board: stays
    EXPECT_EQ(game_->curGameState(), eGameState::PrePareRound);
    // Spending 3 of the 10 now lets the check after the round tell added cost from reset cost.
    ASSERT_TRUE(cost->SubCost(3));
    EXPECT_EQ(Count("shop.refresh"), 1);  // the first offers
    shop_->SetLock(true);                 // locked offers survive one round change
    StartRound();
    // The saved speed mode takes effect once the round runs.
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);

    // The cut-in starts before the result is reported, so the round's end has to wait for it.
    subject_->StartSkillEvent(nullptr, {});
    ASSERT_TRUE(subject_->isEventActivated());
    Report(GroupType::Right);
    Step(3);
    EXPECT_EQ(game_->curGameState(), eGameState::RoundInProgress);  // the cut-in holds the round end
    EXPECT_TRUE(game_->IsBattleActive());
    subject_->EndSkillEvent();
    // One frame after the cut-in ends is enough for the held result to go through.
    Step(1);
    ASSERT_EQ(game_->curGameState(), eGameState::RoundChanging);
    EXPECT_FALSE(game_->IsBattleActive());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    const double endedAt = engine::Time::UnscaledTime();
    // At double speed a wait of 2 seconds in world time would pass in 1 real second, so the
    // measurement below can tell the two clocks apart.
    engine::Time::SetTimeScale(2.0f);  // world time is not what the wait counts
    // The post-round script raises the loading overlay as it starts loading.
    ASSERT_TRUE(RunUntil(200, [] { return UINetworkLoadScreen::Instance()->isOpen(); }));
    // The wait is seen at a frame boundary, so it may be off by one frame of 1/32 second.
    EXPECT_NEAR(engine::Time::UnscaledTime() - endedAt, 2.0, 1.0 / 32 + 1e-9);
    EXPECT_EQ(Count("victory"), 0);  // the post-round script comes first
    engine::Time::SetTimeScale(1.0f);

    ASSERT_TRUE(RunUntil(600, [&] {
        engine::StoryEngine::Continue();
        return game_->curGameState() == eGameState::PrePareRound;
    }));
    EXPECT_EQ(game_->Round(), 1);
    // 10 at entry, less the 3 spent, plus 10 for the new round makes 17. A reset would give 10.
    EXPECT_EQ(cost->CurCost.value(), 2 * kStartCost - 3);
    EXPECT_GE(Count("victory"), 1);
    EXPECT_EQ(Count("complete"), 0);
    // The user's piece is carried over, while the enemy is the slime of the new round.
    EXPECT_EQ(board->userChess().GetChessCount(), 1);
    EXPECT_EQ(board->enemyChess().GetChessCount(), 1);
    EXPECT_EQ(log_.back(), "hud.ready");
    // The lock covers one round change and is then released. The refresh count of 1 below shows
    // that the offers were kept and not drawn again.
    EXPECT_FALSE(shop_->Lock());
    EXPECT_EQ(Count("shop.refresh"), 1);
    // 16 frames are half a second, time for the shop panel to finish opening.
    Step(16);
    EXPECT_TRUE(shop_->IsOpen());

    // Round 1 has no resources entry: no post-round script, straight to the report.
    StartRound();
    Report(GroupType::Right);
    bool scripted = false;
    ASSERT_TRUE(RunUntil(200, [&] {
        // Looked at on every frame and remembered, since a script that started and ended during
        // the wait would not show at its end.
        scripted = scripted || engine::StoryEngine::IsPlaying();
        return Count("complete") == 1;
    }));
    EXPECT_FALSE(scripted);
}

TEST_F(RoundFlowTest, TheTutorialBattleStartsItsMainTutorialAtTheFirstPreparationBeforeTheButtonsAreHooked) {
    std::vector<int> own;
    // The buttons must exist before the tutorial is entered, as the flow hooks them by then or
    // later. Each has an action of its own that adds to the list if it ever runs.
    for (const char* name : {"ButtonGameSpeed", "ButtonOption"}) {
        auto& button = engine::GameObject::Create(name).AddComponent<engine::Button>();
        button.onClick.Bind("Own", [&own] { own.push_back(1); });
    }
    engine::GameObject::Create("Notice").AddComponent<TutorialBlockText>();
    auto& tutorial = engine::GameObject::Create("Tutorial").AddComponent<RecordingBattleTutorial>();
    tutorial.log = &log_;
    // The recorder needs the speed button to tell whether its tutorial started before or after the
    // flow took the button over.
    tutorial.speed = *engine::Engine::Current().Find("ButtonGameSpeed")->GetComponent<engine::Button>();

    game_->SetLoadedTutorial("token", {kBramble}, Stage(1), 1, 1, kStartCost);
    EXPECT_EQ(Count("hud.tutorial"), 1);
    EXPECT_EQ(Count("main 2 before the hooks"), 0) << "not before the first preparation";
    // The main tutorial is tied to the first preparation, so its entry must be missing just before
    // this and present once just after.
    ToPreparation();
    EXPECT_EQ(Count("main 2 before the hooks"), 1);
    EXPECT_EQ(Count("main 2 after the hooks"), 0);
    for (const char* name : {"ButtonGameSpeed", "ButtonOption"}) {
        // With the flow's hooks in place a press no longer reaches the button's own action, so the
        // list stays empty.
        engine::Engine::Current().Find(name)->GetComponent<engine::Button>()->Press();
    }
    EXPECT_TRUE(own.empty()) << "both buttons only show the notice";
}

TEST_F(RoundFlowTest, TheLastRoundReportsOnceWithoutAWinAnimationFirst) {
    EnterStage(Stage(1, "", "Stage_1005_Post"));
    ToPreparation();
    StartRound();
    // Kept for comparison: a second start that was accepted would build another core for the
    // round.
    const auto core = game_->battleCore;
    game_->OnRoundStart();  // a second press while the round runs does nothing
    EXPECT_EQ(game_->battleCore, core);
    EXPECT_EQ(Count("hud.run"), 1);
    Report(GroupType::Right);
    // The first result decides. If this one counted as well, a defeat panel would open after a
    // victory.
    Report(GroupType::Left);  // the core reporting again in the same round
    // Clearing here makes the first entry afterwards the first thing the flow does about the
    // result.
    log_.clear();
    ASSERT_TRUE(RunUntil(400, [&] {
        engine::StoryEngine::Continue();
        return Count("complete") > 0;
    }));
    EXPECT_EQ(log_.front(), "complete");  // no victory animation before the report
    // 200 frames are more than six seconds, longer than the waits of the flow, so a second report
    // or a late defeat would have arrived.
    Step(200);
    EXPECT_EQ(Count("complete"), 1);
    EXPECT_EQ(Count("defeat"), 0);

    ASSERT_NE(results_, nullptr);
    bool opened = false;
    const double start = engine::Time::UnscaledTime();
    double openedAt = -1.0;
    // The strategy normally decides when to play this. Called by hand, it starts the win animation
    // at once and runs the passed action 3 real seconds later, give or take a frame.
    results_->victory([&] {
        opened = true;
        openedAt = engine::Time::UnscaledTime() - start;
    });
    EXPECT_EQ(Count("victory"), 1);
    ASSERT_TRUE(RunUntil(200, [&] { return opened; }));
    EXPECT_NEAR(openedAt, 3.0, 1.0 / 32 + 1e-9);
}

TEST_F(RoundFlowTest, TheShopDrawsFromTheEnteredParty) {
    // Before entry the shop has no party to draw from.
    EXPECT_TRUE(shop_->PartySetting().empty());
    game_->SetLoadedStageDatas("token", {kBramble, kCinder}, Stage(1), 1, 1, kStartCost);
    EXPECT_EQ(shop_->PartySetting(), (std::vector<std::string>{kBramble, kCinder}));
}

TEST_F(RoundFlowTest, ADefeatOpensTheDefeatPanelAndReportsNothing) {
    EnterStage(Stage(2, "", "Stage_1005_Post"));
    ToPreparation();
    StartRound();
    Report(GroupType::Left);
    ASSERT_TRUE(RunUntil(200, [&] { return Count("defeat") == 1; }));
    // Goes on well past the panel to show that nothing follows a defeat: no report, no script and
    // no move to the next round.
    Step(200);
    EXPECT_EQ(Count("complete"), 0);
    EXPECT_FALSE(engine::StoryEngine::IsPlaying());  // no post-round script after a defeat
    EXPECT_EQ(game_->Round(), 0);
}

TEST_F(RoundFlowTest, ASecondLoopIsRefusedAndTheLobbyReturnResetsWorldTime) {
    EnterStage(Stage(2));
    ToPreparation();
    StartRound();
    // The fixture fails on unexpected errors, so the refusal is announced before the second start.
    ExpectError(InGameFlowManager::kLoopHeldError);
    game_->StartCoreLoop();
    const float before = game_->battleCore->totaltime;
    Step(4);
    // Four frames of 1/32 second at double speed make 0.25 seconds of battle time. Two loops
    // running side by side would make 0.5.
    EXPECT_NEAR(game_->battleCore->totaltime - before, 4 * 2.0 / 32, 1e-5);  // one loop at 2x
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
    // Both callbacks may be empty. The return ends the loop as well as resetting the speed.
    game_->LoadLobby({}, {});
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(game_->IsBattleActive());
    EXPECT_EQ(loader_->loads, 1);
}

TEST_F(RoundFlowTest, TheLobbyReturnSetsWorldTimeToOneFromEveryState) {
    EnterStage(Stage(2));
    // The passes cover a changing round, a preparation and a running round in turn. They can share
    // one stage because the recording loader never leaves the scene.
    for (int stage = 0; stage < 3; ++stage) {
        if (stage == 1) ToPreparation();
        if (stage == 2) StartRound();
        SCOPED_TRACE(static_cast<int>(game_->curGameState()));
        // Forced to 2 on each pass, so that the reset is visible even in states where the speed is
        // already 1.
        engine::Time::SetTimeScale(2.0f);
        game_->LoadLobby({}, {});
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
    // Leaving does not change the state itself; just the fight is stopped.
    EXPECT_EQ(game_->curGameState(), eGameState::RoundInProgress);
    EXPECT_FALSE(game_->IsBattleActive());
    EXPECT_EQ(loader_->loads, 3);
}

/// The strategy's own lobby returns, which go through the flow.
class LobbyReturns final : public InGameResultCallbacks {
public:
    using InGameResultCallbacks::InGameResultCallbacks;
    // The lobby returns are left as inherited, so they run the loader function that the flow
    // passes in.
    void OnGameComplete(VictoryDirecting) override {}
    void RetryStage() override {}
};

TEST_F(RoundFlowTest, GivingUpDuringACutInAt2xMakesALoaderAndReturnsToALobbyOnWorldTime) {
    // Replaces the recording strategy before the stage is entered, because entry is when the
    // factory is called.
    game_->resultCallbacksFactory = [](InGameFlowManager::eBattleEntry, const StageSettingInfo& record,
                                       auto loadLobby) { return std::make_shared<LobbyReturns>(record, loadLobby); };
    auto& giveupRoot = engine::GameObject::Create("PanelGiveup");
    giveupRoot.AddComponent<engine::CanvasGroup>();
    auto& giveup = giveupRoot.AddComponent<PanelGiveup>();
    engine::Destroy(*loader_);  // no loader in the scene: the return makes one
    // The destroyed loader has to be gone before the flow looks for one.
    Step(1);
    EnterStage(Stage(2));
    // The HUD is bound after entry, since the strategy it passes to the give-up panel does not
    // exist earlier.
    engine::GameObject::Create("Hud").AddComponent<BattleHud>().BindResults(*game_->resultCallbacks);
    ToPreparation();
    StartRound();
    subject_->StartSkillEvent(nullptr, {});
    // The state to be undone: world time is stopped for the cut-in, while tweens run at double
    // speed and ignore world time. Left in place, these settings would carry over into the lobby,
    // as they belong to no scene.
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    ASSERT_EQ(engine::TweenSettings::GlobalSpeed(), 2.0f);
    ASSERT_TRUE(engine::TweenSettings::NewTweensIgnoreWorldTimeScale());

    ExpectError("AudioFiles/UISounds/");  // the sample catalogue's interface sounds are .wav
    giveup.OnClickedAcceptForgive();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::TweenSettings::GlobalSpeed(), 1.0f);
    EXPECT_FALSE(engine::TweenSettings::NewTweensIgnoreWorldTimeScale());
    auto* made = GetEngine().FindObjectOfType<SceneLoadScreen>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), SceneLoadScreen::kObjectName);
    // The new loader is read after the lobby has become active, so it must survive the change of
    // scene. Both conditions are needed, because loading can still be finishing when the scene is
    // already there.
    ASSERT_TRUE(RunUntil(400, [&] { return GetEngine().ActiveScene().Name() == "Lobby" && !made->IsLoading(); }));
    EXPECT_EQ(engine::TweenSettings::GlobalSpeed(), 1.0f);
    EXPECT_FALSE(engine::TweenSettings::NewTweensIgnoreWorldTimeScale());
    // A lobby tween runs on world time at speed 1.
    float value = 0.0f;
    // Half speed makes the three possible faults visible. Eight frames give 0.125 seconds of world
    // time, a quarter of the 0.5-second tween, so the value is 0.25; ignoring world time or
    // running at double speed would each give 0.5.
    engine::Time::SetTimeScale(0.5f);
    engine::Tweens::FromTo([&value](float v) { value = v; }, 0.0f, 1.0f, 0.5f).SetEase(engine::Ease::Linear);
    Step(8);  // 0.25 s of real time, 0.125 s of world time
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(RoundFlowTest, PreRoundScriptsPlayForAStageButNotForAMaze) {
    struct Case {
        bool maze;
        bool script;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.maze ? "maze" : "stage");
        if (c.maze) {
            game_->SetLoadedMazeDatas("token", {kBramble}, Stage(2, "Stage_1001_Pre"), kStartCost);
        } else {
            EnterStage(Stage(2, "Stage_1001_Pre"));
        }
        bool played = false;
        ASSERT_TRUE(RunUntil(200, [&] {
            // Asked before the script is continued, since continuing may end it within the same
            // frame.
            played = played || engine::StoryEngine::IsPlaying();
            engine::StoryEngine::Continue();
            return game_->curGameState() == eGameState::PrePareRound;
        }));
        EXPECT_EQ(played, c.script);
        // A maze leaves the stage type at 0, while a stage keeps the 1 it was entered with.
        EXPECT_EQ(game_->settingInfo.stageType, c.maze ? 0 : 1);
    }
}

TEST_F(RoundFlowTest, AFighterPiecesBasicAttackPlaysItsRootAndLandsThroughItsSequence) {
    AudioFXManager::Instance()->SetIsOn(false);  // the voices are a remote download
    // Set before entry, so that the enemy spawned there is a fighter with a visual as well.
    spawner->SetPieceFactory(std::make_unique<FighterPieceFactory>());
    EnterStage(Stage(1));
    ToPreparation();
    StartRound();
    // The attack's root destroys itself when it is done, so it is held by a reference that can
    // tell whether it still lives.
    engine::Ref<BasicAttackRoot> root;
    ASSERT_TRUE(RunUntil(2000, [&] {
        auto playing = GetEngine().FindObjectsOfType<BasicAttackRoot>();
        if (!playing.empty()) root = *playing.front();
        return !playing.empty();
    }));
    EXPECT_EQ(root->GetTransform().Parent(), nullptr) << "made at the scene root";
    ASSERT_NE(root->action, nullptr);
    // Taken from the root while it is alive; the target outlives it and is read again after the
    // hit.
    InGameCharacter* target = root->MainTarget.Get();
    ASSERT_NE(target, nullptr);
    ASSERT_NE(root->caster.Get(), nullptr);
    EXPECT_NE(root->caster->prefab_basicAttack.Get(), root.Get()) << "a copy plays, not the template";
    EXPECT_EQ(root->Landings(), 0) << "the attack waits for its sequence's hit";
    const int before = target->coreData()->Cur_HP;

    // Also stops if the root vanishes, so an attack that never lands fails the next line instead
    // of running out the frames.
    ASSERT_TRUE(RunUntil(64, [&] { return !root.IsAlive() || root->Landings() > 0; }));
    ASSERT_TRUE(root.IsAlive());
    EXPECT_EQ(root->Landings(), 1);
    // A single landing carries the full share of the damage. An attack with several hits would
    // have split it.
    EXPECT_FLOAT_EQ(root->LandedShare(), 1.0f);
    EXPECT_LT(target->coreData()->Cur_HP, before);
    EXPECT_FALSE(GetEngine().FindObjectsOfType<ParticleEffect>().empty()) << "its effect object plays";
    ASSERT_TRUE(RunUntil(64, [&] { return !root.IsAlive(); })) << "the root removes itself";
}

TEST_F(RoundFlowTest, ARoundOfFighterPiecesPlaysItsSkillsThroughTheirRootsToTheRoundsEnd) {
    AudioFXManager::Instance()->SetIsOn(false);
    spawner->SetPieceFactory(std::make_unique<FighterPieceFactory>());
    EnterStage(Stage(1));
    ToPreparation();
    StartRound();
    // Addresses are collected just to show that roots appeared. They are not followed later, as
    // the roots may be gone by then.
    std::set<const void*> skills;
    std::set<const void*> attacks;
    bool frozenDuringSkill = false;
    // 32 frames a second for 120 seconds, the limit for a fight that really is played to its end.
    ASSERT_TRUE(RunUntil(32 * 120, [&] {
        for (auto* root : GetEngine().FindObjectsOfType<SkillRoot>()) {
            skills.insert(root);
            // One frozen frame with a skill root present is enough, so the finding is kept once
            // made.
            frozenDuringSkill = frozenDuringSkill || engine::Time::TimeScale() == 0.0f;
        }
        for (auto* root : GetEngine().FindObjectsOfType<BasicAttackRoot>()) attacks.insert(root);
        return game_->curGameState() != eGameState::RoundInProgress;
    }));
    EXPECT_FALSE(skills.empty());
    EXPECT_FALSE(attacks.empty());
    EXPECT_TRUE(frozenDuringSkill) << "a skill's root plays during its cut-in";
    EXPECT_FALSE(subject_->isEventActivated()) << "every cut-in ended";
}

class FighterRoundPieceTest : public BattleSceneTest {};

TEST_F(FighterRoundPieceTest, AFighterPieceTakesTheRoundCallsThroughItsVisual) {
    // The subject is in the scene before the round starts, because starting the round registers
    // the fighter with it.
    auto& subject = engine::GameObject::Create("Subject").AddComponent<SkillEventSubject>();
    AudioFXManager::Instance()->SetIsOn(false);  // the voices are a remote download
    spawner->SetPieceFactory(std::make_unique<FighterPieceFactory>());
    IBoardPiece& piece = OnBoard(kBramble, 0);
    auto* fighter = piece.PieceObject().GetComponent<InGameCharacter>();
    ASSERT_NE(fighter, nullptr);
    IRoundPiece* round = RoundPieceOf(&piece);
    ASSERT_NE(round, nullptr);
    // Asking again must give the same object; a new one on each call would lose what the first had
    // set up.
    EXPECT_EQ(RoundPieceOf(&piece), round);  // made once
    round->OnRoundStart();
    EXPECT_TRUE(subject.Exist(*fighter));

    spawner->SetPieceFactory(std::make_unique<HeadlessPieceFactory>());
    IBoardPiece& headless = MakePiece(kCinder);
    // A piece without a fighter visual has no round calls to take, so callers must expect null
    // here.
    EXPECT_EQ(RoundPieceOf(&headless), nullptr);
}

TEST_F(FighterRoundPieceTest, AFighterPieceOnTheBoardIsItsCombatantsVisual) {
    AudioFXManager::Instance()->SetIsOn(false);
    spawner->SetPieceFactory(std::make_unique<FighterPieceFactory>());
    IBoardPiece& piece = OnBoard(kBramble, 0);
    auto* reactions = piece.PieceObject().GetComponent<FighterReactions>();
    ASSERT_NE(reactions, nullptr);
    ASSERT_NE(piece.CoreData(), nullptr);
    EXPECT_EQ(piece.CoreData()->visual.Peek(), reactions);
    // Preparing the next round renews the combatant, and the link to the visual has to be made
    // again. Without it the piece would stand still while its combatant fights.
    board->ClearPreRound();
    EXPECT_EQ(piece.CoreData()->visual.Peek(), reactions) << "the next round's combatant reports to it too";
}

class CharacterDirectingTest : public BattleSceneTest {};

TEST_F(CharacterDirectingTest, ARoundChangeHidesEveryPieceThenShowsEachSideOneByOne) {
    auto& chesses = engine::GameObject::Create("Chesses").AddComponent<CharacterDirecting>();
    Step(1);
    IBoardPiece& a = OnBoard(kBramble, 0);
    IBoardPiece& b = OnBoard(kCinder, 1);
    spawner->AddEnemyCharacter({0, 0}, "mon_slime", 1, false, true);
    spawner->AddEnemyCharacter({0, 1}, "mon_slime", 1, false, true);
    spawner->AddEnemyCharacter({0, 2}, "mon_slime", 1, false, true);
    // The longer side sets the time: three enemies against two user pieces, at 0.2 seconds each
    // plus 1 second, makes 1.6.
    EXPECT_FLOAT_EQ(chesses.GetDuration(), 0.2f * 3 + 1.0f);
    chesses.GetGameObject().SendMessage("PlayDirecting", std::any(eDirectingType::SetNextRound));
    // Both pieces are hidden within the call itself, before any frame passes, so none is seen in
    // its old place.
    EXPECT_EQ(a.CurState(), eCharacterState::Disable);
    EXPECT_EQ(b.CurState(), eCharacterState::Disable);
    Step(1);  // the first of each side, a frame after it is prepared
    EXPECT_EQ(a.CurState(), eCharacterState::OnChess);
    EXPECT_EQ(b.CurState(), eCharacterState::Disable);
    StepFor(0.2);
    // The extra frame covers the one by which each showing trails the wait.
    Step(1);
    EXPECT_EQ(b.CurState(), eCharacterState::OnChess);
    chesses.ResetDirecting();
    // After the reset the remaining pieces would stay hidden. The third enemy's turn has not come
    // yet, so this call is what brings it out.
    chesses.ShowAllRoundCharacters();
    for (IBoardPiece* piece : board->enemyChess().GetAllChess()) EXPECT_EQ(piece->CurState(), eCharacterState::OnChess);
    EXPECT_EQ(a.CurState(), eCharacterState::OnChess);
}

}  // namespace
}  // namespace plumvale::test
