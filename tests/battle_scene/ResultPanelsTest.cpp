// The battle's preload lists, the victory, defeat and give-up panels, and their wiring to the
// battle's result strategy.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "battle_scene/BattleHud.h"
#include "battle_scene/PanelDefeat.h"
#include "battle_scene/PanelVictory.h"
#include "battle_scene/SceneLoadScreen.h"
#include "battle_scene/StageRewardItemNode.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "tests/battle_scene/ResultFixture.h"

namespace plumvale::test {
namespace {

class PreloadListTest : public ResultTest {};

bool Has(const std::vector<std::string>& list, const std::string& path) {
    return std::find(list.begin(), list.end(), path) != list.end();
}

TEST_F(PreloadListTest, TheListsHoldEachAddressOnceInOrder) {
    User().characters.push_back(std::make_shared<CharacterSettingData>("hero_bramble"));
    User().characters.push_back(std::make_shared<CharacterSettingData>("hero_cinder"));
    StageDatas::StageInfo info = Stage(1001);  // two rounds reusing mon_slime and mon_bat
    // A copy of the first round with a video added. It repeats that round's resources on purpose,
    // so a collector that does not filter duplicates would list them twice.
    StageDatas::RoundResources video = info.mapinfo.RoundResources.front();
    video.VideoId = "Boss_Intro";
    info.mapinfo.RoundResources.push_back(video);
    PreloadSet set;
    SceneLoadScreen::CollectLoadList({"hero_bramble", "hero_cinder"}, info, set);
    // Checked before the lookups below, because indexing the set creates a kind that is missing
    // and would hide its absence.
    ASSERT_EQ(set.size(), 2u);
    const auto& objects = set[PreloadKind::Object].GetList();
    const auto& sprites = set[PreloadKind::Sprite].GetList();
    // A std::set drops duplicates, so equal sizes mean that no address occurs twice.
    for (const auto* list : {&objects, &sprites}) {
        EXPECT_EQ(std::set<std::string>(list->begin(), list->end()).size(), list->size()) << "no repeats";
    }
    // Guards the reads at index 0, at index 1 and at the back of the list.
    ASSERT_GE(objects.size(), 2u);
    EXPECT_EQ(objects[0], "Ingame_Resources/Characters/Character.prefab");
    EXPECT_EQ(objects[1], "Ingame_Resources/Sound/BGM/BGM_WorldTree_Day.wav");
    EXPECT_EQ(objects.back(), "Ingame_Resources/Effects/Evolution3.prefab");
    EXPECT_TRUE(Has(objects, "Ingame_Resources/Video/Boss_Intro.mp4"));
    const auto* hero = GameDataManager::Instance()->Get_CharacterInfo("hero_bramble");
    const auto* slime = GameDataManager::Instance()->Get_CharacterInfo("mon_slime");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(slime, nullptr);
    // The heroes' five voice clips are preloaded, while the slime's must stay out of the list.
    for (int voice = 0; voice < 5; ++voice) {
        EXPECT_TRUE(Has(objects, hero->Get_PathIngameVoiceClip(static_cast<eIngameVoice>(voice))));
        EXPECT_FALSE(Has(objects, slime->Get_PathIngameVoiceClip(static_cast<eIngameVoice>(voice))));
    }
    // The large card is listed for the hero at ranks 1 to 3 but not for the slime, which gets only
    // its mini card.
    for (int rank = 1; rank <= 3; ++rank) {
        EXPECT_TRUE(Has(sprites, hero->Get_PathCardInGame(rank)));
        EXPECT_FALSE(Has(sprites, slime->Get_PathCardInGame(rank)));
        EXPECT_TRUE(Has(sprites, slime->Get_PathCardMini(rank, "Basic")));
    }
    // The party's assets come before the first enemy's.
    auto at = [&](const std::string& path) {
        return std::find(objects.begin(), objects.end(), path) - objects.begin();
    };
    EXPECT_LT(at(hero->Get_PathSpine()), at(slime->Get_PathSpine()));
}

TEST_F(PreloadListTest, TheLobbyReturnRunsItsCallbacksAroundTheFadeOut) {
    SceneLoadScreen& loader = SceneLoadScreen::FindOrCreate();
    EXPECT_EQ(&SceneLoadScreen::FindOrCreate(), &loader) << "one loader";
    std::vector<std::string> order;
    // A value no canvas can have, so a callback that never read the alpha cannot pass as 1.
    float alphaAtLoad = -1.0f;
    loader.LoadLobbyScene(
        [&] {
            order.push_back("loaded");
            // An ASSERT in a lambda leaves only the lambda. "loaded" is already recorded by then,
            // so the wait below can still end.
            ASSERT_NE(loader.interactiveCanvas.Get(), nullptr);
            alphaAtLoad = loader.interactiveCanvas->canvasGroup()->Alpha();
        },
        [&] {
            order.push_back("faded");
            EXPECT_EQ(loader.interactiveCanvas.Get(), nullptr) << "the canvas is gone after its fade";
        });
    // The callbacks capture locals by reference, so the test must not return before both have run.
    ASSERT_TRUE(RunUntil(400, [&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"loaded", "faded"}));
    EXPECT_FLOAT_EQ(alphaAtLoad, 1.0f) << "the fade-out starts after the lobby callback";
    // Found by name after the scene change, which shows that loading the lobby did not destroy it.
    EXPECT_NE(engine::Engine::Current().Find(SceneLoadScreen::kObjectName), nullptr) << "the loader survives";
}

TEST_F(PreloadListTest, TheBattleLoadRunsItsStepsBetweenTheCanvasFades) {
    SceneLoadScreen& loader = SceneLoadScreen::FindOrCreate();
    std::vector<std::string> order;
    float alphaAtScene = -1.0f;
    float alphaAtAssets = -1.0f;
    // Gives -1 when the canvas is gone, so a callback that comes too late fails the comparison
    // instead of reading a null reference.
    const auto alpha = [&] {
        return loader.interactiveCanvas.Get() == nullptr ? -1.0f : loader.interactiveCanvas->canvasGroup()->Alpha();
    };
    PreloadSet set;
    // Indexing alone creates the entry, so this kind is present with an empty list.
    set[PreloadKind::Sprite];
    set[PreloadKind::Object].Add(SceneLoadScreen::kPieceTemplate);
    // Starts the routine itself with a tiny set instead of a stage's full list, which leaves the
    // order of the steps as the only subject.
    loader.StartRoutine(loader.LoadInGameRoutine(
        "InGame", std::move(set),
        [&] {
            order.push_back("scene");
            alphaAtScene = alpha();
        },
        [&] {
            order.push_back("assets");
            alphaAtAssets = alpha();
        },
        [&] {
            order.push_back("faded");
            // The loading state must already be cleared when the last callback runs, so that
            // callback may start something new.
            EXPECT_FALSE(loader.IsLoading());
        }));
    // True as soon as the routine is started, before any frame has passed.
    EXPECT_TRUE(loader.IsLoading());
    ASSERT_TRUE(RunUntil(400, [&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"scene", "assets", "faded"}));
    EXPECT_FLOAT_EQ(alphaAtScene, 1.0f) << "the scene loads behind the full canvas";
    EXPECT_FLOAT_EQ(alphaAtAssets, 1.0f) << "the fade-out starts after both preloads";
}

// Builds a victory panel with its texts, slider, reward grid and buttons, and counts how often the
// level-up check runs. The tests set the user's level and EXP, open the panel with a reward, and
// step time through the sequence.
class VictoryPanelTest : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        BattleResultHooks::SetLevelUpCheck([this] { ++levelChecks; });
        auto& root = engine::GameObject::Create(PanelVictory::kObjectName);
        root.AddComponent<engine::CanvasGroup>();
        // These texts and the slider are never assigned to the panel. They have to exist under
        // their names before the component is added below.
        auto& lv = engine::GameObject::Create("Text_LvValue", &root).AddComponent<engine::Text>();
        auto& progress = engine::GameObject::Create("Text_progressExp", &root).AddComponent<engine::Text>();
        auto& gained = engine::GameObject::Create("TextExpValue", &root).AddComponent<engine::Text>();
        auto& bar = engine::GameObject::Create("Bar", &root).AddComponent<engine::Slider>();
        auto& entry = engine::GameObject::Create("Entry", &root);
        entry.AddComponent<StageRewardItemNode>();
        // The entry is only a template for the reward icons, so it stays hidden itself.
        entry.SetActive(false);
        grid = &engine::GameObject::Create("Grid", &root);
        retry = &engine::GameObject::Create("Retry", &root);
        next = &engine::GameObject::Create("Next", &root);
        auto& back = engine::GameObject::Create("Back", &root);
        panel = &root.AddComponent<PanelVictory>();
        panel->prefab_rewardIcon = entry;
        panel->tf_layoutGrid = *grid;
        panel->tf_btnRetry = *retry;
        panel->tf_btnNext = *next;
        panel->tf_btnGoBack = back;
        panel->stageCost = [] { return std::int64_t{6}; };
        level = &lv;
        progressText = &progress;
        expText = &gained;
        slider = &bar;
        (void)level;
    }

    // Sets the state before the reward and then opens the panel. Gold and diamond become two
    // reward entries; the EXP drives the bar and adds no entry.
    void OpenWith(int lvl, std::int64_t exp, int gain) {
        User().level.value(lvl);
        User().exp.value(exp);
        pt::PtStageClearRewards rewards;
        rewards.mutable_reward()->set_gold(10);
        rewards.mutable_reward()->set_diamond(2);
        rewards.set_exp(gain);
        panel->Open(rewards, true);
    }

    PanelVictory* panel = nullptr;
    engine::GameObject* grid = nullptr;
    engine::GameObject* retry = nullptr;
    engine::GameObject* next = nullptr;
    engine::Text* level = nullptr;
    engine::Text* progressText = nullptr;
    engine::Text* expText = nullptr;
    engine::Slider* slider = nullptr;
    int levelChecks = 0;
};

TEST_F(VictoryPanelTest, TheExpBarEndsByCase) {
    // Sample levels: 1 needs 100, 2 needs 400, ..., 9 needs 8100; 10 is the cap.
    struct Case {
        const char* name;
        int level;
        std::int64_t exp;
        int gain;
        std::string levelText;
        std::string progress;
        std::int64_t expAfter;  // the local EXP once the sequence completed
        int checks;
    };
    // "below": 20 + 30 is 50 of 100. "exactly": 70 + 30 reaches 100, so level 2 starts at 0. "with
    // remainder": 90 + 60 is 150, and 50 carries over into level 2. "into the cap": 8000 + 300
    // passes 8100, and level 10 shows 0/0 without a remainder.
    for (const Case& c :
         {Case{"cap", 10, 5, 30, "10", "0/0", 5, 0}, Case{"below", 1, 20, 30, "1", "50/100", 50, 0},
          Case{"exactly", 1, 70, 30, "2", "0/400", 70, 1}, Case{"into the cap", 9, 8000, 300, "10", "0/0", 8000, 1},
          Case{"with remainder", 1, 90, 60, "2", "50/400", 90, 1}}) {
        SCOPED_TRACE(c.name);
        // One panel serves all the cases, so the counter has to start from zero each time.
        levelChecks = 0;
        OpenWith(c.level, c.exp, c.gain);
        StepFor(6.0);
        EXPECT_EQ(level->text, c.levelText);
        EXPECT_EQ(progressText->text, c.progress);
        EXPECT_EQ(expText->text, std::to_string(c.gain));
        // The local EXP is raised only when no level is gained, as in 20 + 30 = 50. With a
        // level-up it keeps the old value and the check runs once instead; at the cap neither
        // happens.
        EXPECT_EQ(User().exp.value(), c.expAfter);
        EXPECT_EQ(levelChecks, c.checks);
    }
}

TEST_F(VictoryPanelTest, EntriesPopInTurnAndSkippingShowsTheEndOnce) {
    OpenWith(1, 20, 30);
    ASSERT_EQ(panel->nodeList.size(), 2u);
    auto scale = [](const engine::Ref<StageRewardItemNode>& node) {
        return node->GetGameObject().GetTransform().LocalScale().x;
    };
    // Falls into the short gap after the first entry has started to grow and before the second one
    // does.
    StepFor(2.55);
    EXPECT_GT(scale(panel->nodeList[0]), 0.0f);
    EXPECT_EQ(scale(panel->nodeList[1]), 0.0f) << "the second entry pops 0.1 s later";
    // Skipping must bring everything to its end state at once: entries and buttons at full size
    // and the EXP at 20 + 30.
    panel->SkipAllDirecting();
    EXPECT_FLOAT_EQ(scale(panel->nodeList[1]), 1.0f);
    EXPECT_FLOAT_EQ(retry->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(User().exp.value(), 50);
    // Lets the skipped sequence's original time pass. A completion that still ran and added the
    // gain again would show as 80.
    StepFor(5.0);
    EXPECT_EQ(User().exp.value(), 50) << "the completion runs once";
}

TEST_F(VictoryPanelTest, LeavingTheSceneMidSequenceDropsTheRestWithThePanel) {
    OpenWith(1, 20, 30);
    StepFor(0.8);  // the EXP text is counting
    // The remaining steps would write to texts that are now destroyed, so the sequence has to end
    // together with its panel.
    engine::Destroy(panel->GetGameObject());
    StepFor(4.0);  // nothing of the sequence runs on after the panel is gone
    // The gain is booked only at completion, so an interrupted sequence leaves the 20 from before.
    EXPECT_EQ(User().exp.value(), 20);
    EXPECT_EQ(levelChecks, 0);
}

TEST_F(VictoryPanelTest, TheMazeFormHidesRetryAndNextAndShowsOnlyWhatItIsGiven) {
    pt::PtMazeResult result;
    // Maze coins are the only reward set, so there is one entry, and the EXP gain must read 0.
    result.mutable_reward()->set_mazecoin(20);
    panel->Open(result, true);
    EXPECT_FALSE(retry->ActiveSelf());
    EXPECT_FALSE(next->ActiveSelf());
    EXPECT_EQ(panel->nodeList.size(), 1u);
    EXPECT_EQ(panel->reward_exp, 0);
}

TEST_F(VictoryPanelTest, AHiddenRetryStaysHidden) {
    // Hidden before Open: the panel may hide this button but must not turn it back on.
    retry->SetActive(false);
    OpenWith(1, 0, 10);
    EXPECT_FALSE(retry->ActiveSelf());
}

TEST_F(VictoryPanelTest, LevelRowsWithoutAPositiveRequirementLeaveTheBarEmpty) {
    // Level 11 has no row (-1): the bar must not divide by it.
    User().level.value(11);
    User().exp.value(5);
    // The preset prints the raw requirement, so the missing row appears as -1 in the text. Only
    // the bar has to treat it as a special case.
    panel->SetPreset();
    EXPECT_EQ(progressText->text, "5/-1");
    pt::PtStageClearRewards rewards;
    panel->Open(rewards, true);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

TEST_F(VictoryPanelTest, TheStageSetUpOfTheHudPresetsTheExperienceLine) {
    User().level.value(3);
    User().exp.value(120);
    panel->GetGameObject().SetActive(false);  // found while hidden
    // The HUD is given no reference to the panel. It must find it in the scene and fill in the
    // line from the user's level and EXP.
    engine::GameObject::Create("Hud").AddComponent<BattleHud>().PrepareStage();
    EXPECT_EQ(progressText->text, "120/" + std::to_string(GameDataManager::Instance()->Get_UserLevelExp(3)));
}

class DefeatPanelTest : public ResultTest {};

TEST_F(DefeatPanelTest, WithoutARepresentativeTheDefaultFigureIsGroggyInStar3AndCostZeroHidesTheBadge) {
    auto& root = engine::GameObject::Create("PanelDefeat");
    // Kept inactive until the text and the cost are assigned, so the panel's start-up runs on a
    // complete tree.
    root.SetActive(false);
    root.AddComponent<engine::CanvasGroup>();
    auto& figure = engine::GameObject::Create("SpineCharacter", &root).AddComponent<engine::SkeletonGraphic>();
    auto& badge = engine::GameObject::Create("Image_SP", &root);
    auto& cost = engine::GameObject::Create("Text_SP", &badge).AddComponent<engine::Text>();
    auto& panel = root.AddComponent<PanelDefeat>();
    panel.text_SP = cost;
    panel.stageCost = [] { return std::int64_t{0}; };
    root.SetActive(true);
    ASSERT_TRUE(figure.IsLoaded());
    EXPECT_EQ(figure.InitialSkin(), "Star3");
    ASSERT_NE(figure.State().Current(), nullptr);
    // With no representative character set, the panel must fall back to its default figure and
    // still play the defeat pose.
    EXPECT_EQ(figure.State().Current()->animation, "Groggy");
    int retries = 0;
    panel.onRetry = [&] { ++retries; };
    panel.Open();
    EXPECT_FALSE(badge.ActiveSelf());
    panel.OnClickedRetry();
    EXPECT_EQ(retries, 1);
    // The cost is a function that Open calls each time, so a new one takes effect at the next
    // opening.
    panel.stageCost = [] { return std::int64_t{1200}; };
    badge.SetActive(true);
    panel.Open();
    // The cost is written with a thousands separator.
    EXPECT_EQ(cost.text, "1,200");
}

TEST_F(DefeatPanelTest, AcceptingTheGiveUpReturnsWithoutARequest) {
    auto& root = engine::GameObject::Create("PanelGiveup");
    root.AddComponent<engine::CanvasGroup>();
    auto& panel = root.AddComponent<PanelGiveup>();
    ExpectError("AudioFiles/UISounds/");  // the sample catalogue's interface sounds are .wav
    int returns = 0;
    panel.action_load_lobby = [&] { ++returns; };
    panel.Open();
    panel.Close();
    // Opening the panel and closing it again is a cancel, so nothing may have returned to the
    // lobby yet.
    EXPECT_EQ(returns, 0);
    panel.OnClickedAcceptForgive();
    EXPECT_EQ(returns, 1);
    // Gives a request that was queued by mistake some frames to reach the server before the count
    // is read.
    PumpFrames(3);
    EXPECT_EQ(server.RequestCount(), 0u);
}

/// Counts the strategy operations the panels' buttons run.
class CountingResults final : public InGameResultCallbacks {
public:
    std::vector<std::string> calls;
    void OnGameComplete(VictoryDirecting) override { calls.push_back("complete"); }
    void RetryStage() override { calls.push_back("retry"); }
    void LoadLobby() override { calls.push_back("lobby"); }
    void LoadLobbyWithNextStage() override { calls.push_back("next"); }
    void LoadLobbyWithCharacterManagement() override { calls.push_back("characters"); }
};

class ResultWiringTest : public ResultTest {};

TEST_F(ResultWiringTest, TheHudWiresEveryPanelButtonToTheStrategyWhileTheFlowHoldsIt) {
    auto& victoryRoot = engine::GameObject::Create(PanelVictory::kObjectName);
    victoryRoot.AddComponent<engine::CanvasGroup>();
    auto& victory = victoryRoot.AddComponent<PanelVictory>();
    auto& defeatRoot = engine::GameObject::Create("PanelDefeat");
    defeatRoot.AddComponent<engine::CanvasGroup>();
    auto& defeat = defeatRoot.AddComponent<PanelDefeat>();
    defeat.stageCost = [] { return std::int64_t{6}; };
    // Closed from the start, so the check before OpenDefeat really begins with a closed panel.
    defeat.ImmediateltyClose();
    auto& giveupRoot = engine::GameObject::Create("PanelGiveup");
    giveupRoot.SetActive(false);  // an inactive panel is wired too
    giveupRoot.AddComponent<engine::CanvasGroup>();
    auto& giveup = giveupRoot.AddComponent<PanelGiveup>();
    auto& hud = engine::GameObject::Create("Hud").AddComponent<BattleHud>();

    auto results = std::make_shared<CountingResults>();
    // Passed by reference, and the buttons must not take a share of the ownership; the end of the
    // test depends on that.
    hud.BindResults(*results);
    victory.OnClickedRetry();
    victory.OnClickReturnLobby();
    victory.OnClickNext();
    defeat.OnClickedRetry();
    defeat.OnClickReturnLobby();
    defeat.OnClickOpenCharacterManagementPaenl();
    ExpectError("AudioFiles/UISounds/");  // the sample catalogue's interface sounds are .wav
    giveup.OnClickedAcceptForgive();
    // The first three lines come from the victory panel, the next three from the defeat panel and
    // the last from the give-up panel, where accepting leads to the lobby.
    EXPECT_EQ(results->calls,
              (std::vector<std::string>{"retry", "lobby", "next", "retry", "lobby", "characters", "lobby"}));

    EXPECT_FALSE(defeat.IsOpen());
    hud.OpenDefeat();
    Step(2);  // the fade in has begun
    EXPECT_TRUE(defeat.IsOpen());

    // A strategy the round flow no longer holds is not kept alive nor run by the buttons.
    std::weak_ptr<CountingResults> gone = results;
    results.reset();
    // The test held the only owning pointer. If the HUD or a button kept a shared one, the object
    // would still be alive here.
    EXPECT_TRUE(gone.expired());
    // With the strategy gone, both clicks must do nothing; a button that kept a plain pointer
    // would call into a destroyed object.
    victory.OnClickReturnLobby();
    defeat.OnClickedRetry();
}

}  // namespace
}  // namespace plumvale::test
