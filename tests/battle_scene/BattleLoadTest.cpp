// The battle's preload set for a fixed party and stage, and the whole battle load from the first
// fade to the round flow's entry.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle_scene/DirectingManager.h"
#include "battle_scene/IDirectingFlow.h"
#include "battle_scene/SceneLoadScreen.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/battle_scene/ResultFixture.h"

namespace plumvale::test {
namespace {

/// Stands in for the battle scene's round flow and its directed objects; it survives the scene
/// load and records each step the loader reaches with what the screen shows at that moment.
class RecordingBattleScene final : public engine::Component, public IBattleEntries, public IDirectingFlow {
public:
    // A snapshot taken inside the loader's own call. Reading the same values after the run would
    // only show the final state, not what was true at each step.
    struct Step {
        std::string name;
        float canvasAlpha = -1.0f;  ///< -1: no loading canvas
        bool sceneLoaded = false;   ///< the battle scene's objects are there
        bool preloaded = false;     ///< a sprite and an object of the two lists are cached
    };
    std::vector<Step> steps;
    StageDatas::RoundResources resources;
    std::string entry;
    std::string token;
    std::vector<std::string> party;
    int stageId = 0;
    // The values -1 mean that no entry has set them. The maze and simulator entries leave them so,
    // which lets a test tell the entries apart.
    int type = -1;
    int diff = -1;
    std::int32_t startCost = 0;
    std::vector<std::shared_ptr<BattleMode_CharacterGroup>> groups;

    void Awake() override {
        // The directing manager reaches its directed objects by message, so the recorder has to
        // register the handler to take part in the reset.
        RegisterMessage("ResetDirecting", [this] { Record("directing reset"); });
    }
    void SetLoadedStageDatas(const std::string& t, const std::vector<std::string>& p, const StageDatas::StageInfo& info,
                             pt::PtStageType ty, VillageDifficulty d, std::int32_t cost) override {
        // Enter records the step before type and difficulty are stored. That is fine for the
        // tests, which look at the recorder only after this call has returned.
        Enter("stage", t, p, info, cost);
        type = static_cast<int>(ty);
        diff = static_cast<int>(d);
    }
    void SetLoadedMazeDatas(const std::string& t, const std::vector<std::string>& p, const StageDatas::StageInfo& info,
                            std::int32_t cost) override {
        // A maze has no stage type or difficulty to pass on, so both fields keep their previous
        // values.
        Enter("maze", t, p, info, cost);
    }
    void SetLoadedTutorial(const std::string& t, const std::vector<std::string>& p, const StageDatas::StageInfo& info,
                           pt::PtStageType ty, VillageDifficulty d, std::int32_t cost) override {
        Enter("tutorial", t, p, info, cost);
        type = static_cast<int>(ty);
        diff = static_cast<int>(d);
    }
    void OnStartSimulator(std::shared_ptr<BattleMode_CharacterGroup> left,
                          std::shared_ptr<BattleMode_CharacterGroup> right) override {
        entry = "simulator";
        // The groups are kept as shared pointers, so a test can check that the very same objects
        // arrived and not copies.
        groups = {std::move(left), std::move(right)};
        Record("entry");
    }
    // Fixed answers: round 0 and an empty resource list. The resources a test finds in this
    // recorder can therefore only come from the loader's call to SetBackgroundResources.
    int Round() const override { return 0; }
    std::vector<StageDatas::RoundResources> RoundResourcesList() const override { return {}; }
    void SetBackgroundResources(const StageDatas::RoundResources& r) override {
        resources = r;
        Record("first round's resources");
    }

private:
    void Enter(const std::string& kind, const std::string& t, const std::vector<std::string>& p,
               const StageDatas::StageInfo& info, std::int32_t cost) {
        entry = kind;
        token = t;
        party = p;
        stageId = info.id;
        startCost = cost;
        Record("entry");
    }
    void Record(std::string name) {
        Step step;
        step.name = std::move(name);
        auto* loader = engine::Engine::Current().FindObjectOfType<SceneLoadScreen>();
        // The loader can outlive its canvas, so both are checked. If either is gone, the alpha
        // keeps its -1, which differs from a canvas that is present but fully faded out.
        if (loader != nullptr && loader->interactiveCanvas.Get() != nullptr) {
            step.canvasAlpha = loader->interactiveCanvas->canvasGroup()->Alpha();
        }
        // The board is created only by the registered battle scene, so finding it proves that the
        // scene has been loaded.
        step.sceneLoaded = engine::Engine::Current().Find("Board") != nullptr;
        auto* assets = AddressablesManager::Instance();
        // One asset is taken from each list, the piece template from the objects and a mini card
        // from the sprites, so this turns true only when both preloads have got that far.
        step.preloaded = assets->IsCached(SceneLoadScreen::kPieceTemplate) &&
                         assets->IsCached("GUI/Characters/Card_Mini/hero_bramble_Basic_1.png");
        steps.push_back(std::move(step));
    }
};

class BattleLoadTest : public ResultTest {
protected:
    /// hero_bramble wears its summer costume, hero_cinder its basic one.
    void OwnParty() {
        auto bramble = std::make_shared<CharacterSettingData>("hero_bramble");
        // The costume changes only part of the art: spot data and effects come from the
        // hero_bramble_summer folder, while the expected cards and illustrations stay the basic
        // ones.
        bramble->cur_costume = "cos_bramble_summer";
        User().characters.push_back(bramble);
        User().characters.push_back(std::make_shared<CharacterSettingData>("hero_cinder"));
    }

    /// Three rounds: the hero enemy hero_nettle and the monster mon_slime come back, mon_bat joins
    /// last; the last round's change plays a video and brings a boss map and music.
    static StageDatas::StageInfo ThreeRounds() {
        StageDatas::StageInfo info;
        info.id = 9001;
        info.mapinfo.namekey = "MapName/9001";
        auto round = [](std::vector<std::string> ids) {
            StageDatas::Round r;
            int position = 0;
            // Positions count up from 0 in the order of the ids, so the order in which a round is
            // written here is also the order in which its enemies are collected.
            for (auto& id : ids) r.characters.push_back({1, position++, std::move(id)});
            return r;
        };
        // Round 1 holds the enemies of round 0 in reverse, so it must add nothing. Round 2 names
        // mon_bat before the known mon_slime, so only mon_bat is new.
        info.battleinfo.rounds = {round({"mon_slime", "hero_nettle"}), round({"hero_nettle", "mon_slime"}),
                                  round({"mon_bat", "mon_slime"})};
        auto resources = [](int at, std::string map, std::string bgm, std::string video) {
            StageDatas::RoundResources r;
            r.Round = at;
            r.MapId = std::move(map);
            r.BGMId = std::move(bgm);
            r.VideoId = std::move(video);
            return r;
        };
        // Rounds 0 and 1 share a map, which must be listed once; round 2 brings a map, music and a
        // video not seen before.
        info.mapinfo.RoundResources = {resources(0, "WorldTree_Day", "BGM_Battle_1", ""),
                                       resources(1, "WorldTree_Day", "", ""),
                                       resources(2, "WorldTree_Day_Boss", "BGM_Boss", "Boss_Intro")};
        return info;
    }

    /// The recorder, and a directing manager that resets it as a directed object; both survive
    /// scene loads. The battle scene itself is a bare stand-in (its board only): the sample scene
    /// file holds a round flow and a directing of its own, which would take the loader's calls.
    void SetUpBattleScene() {
        // The scene is built by this function each time it is loaded, so the board exists only
        // after a load.
        GetEngine().RegisterScene("InGame", [](engine::Scene&) { engine::GameObject::Create("Board"); });
        auto& object = engine::GameObject::Create("BattleScene");
        // Without this the scene load would destroy the recorder halfway through the steps it is
        // meant to observe.
        engine::DontDestroyOnLoad(object);
        scene = &object.AddComponent<RecordingBattleScene>();
        auto& directing = object.AddComponent<DirectingManager>();
        // Lists the recorder's own object as a directed one, so that the manager's reset reaches
        // the handler registered in Awake.
        directing.InitStageObjects.push_back({"Chesses", {engine::Ref<engine::GameObject>(object), {}, {}}});
    }

    // Null until SetUpBattleScene has run. The engine object owns the component, so this pointer
    // must not be deleted.
    RecordingBattleScene* scene = nullptr;
};

TEST_F(BattleLoadTest, ThePreloadSetOfAPartyAndAThreeRoundStageIsExactlyItsOrderedAssets) {
    OwnParty();
    PreloadSet set;
    // Works out the lists only and loads nothing, so it needs no expected errors for art that the
    // sample catalogue lacks.
    SceneLoadScreen::CollectLoadList({"hero_bramble", "hero_cinder"}, ThreeRounds(), set);
    ASSERT_EQ(set.size(), 2u);
    // Party first in the given order, then enemies in order of first appearance. An asset already
    // listed keeps its first place and is not added again: hero_bramble brings 13 sprites,
    // hero_cinder only 12 because the Knight icon is already there. With 5 for mon_slime, 13 for
    // hero_nettle and 5 for mon_bat this makes 48.
    const std::vector<std::string> sprites = {
        // hero_bramble (party): tribe, job, big card, skill; per rank in-game card, mini card, illustration
        "GUI/Icons/Tribe/Fairy.png",
        "GUI/Icons/Job/Knight.png",
        "GUI/Characters/Card_Big/hero_bramble_Basic.png",
        "GUI/Icons/Skill/skill_bramble.png",
        "GUI/Characters/Card_Ingame/hero_bramble_1.png",
        "GUI/Characters/Card_Mini/hero_bramble_Basic_1.png",
        "GUI/Characters/Illust/hero_bramble_1.png",
        "GUI/Characters/Card_Ingame/hero_bramble_2.png",
        "GUI/Characters/Card_Mini/hero_bramble_Basic_2.png",
        "GUI/Characters/Illust/hero_bramble_2.png",
        "GUI/Characters/Card_Ingame/hero_bramble_3.png",
        "GUI/Characters/Card_Mini/hero_bramble_Basic_3.png",
        "GUI/Characters/Illust/hero_bramble_3.png",
        // hero_cinder (party): its job icon is bramble's
        "GUI/Icons/Tribe/Dragon.png",
        "GUI/Characters/Card_Big/hero_cinder_Basic.png",
        "GUI/Icons/Skill/skill_cinder.png",
        "GUI/Characters/Card_Ingame/hero_cinder_1.png",
        "GUI/Characters/Card_Mini/hero_cinder_Basic_1.png",
        "GUI/Characters/Illust/hero_cinder_1.png",
        "GUI/Characters/Card_Ingame/hero_cinder_2.png",
        "GUI/Characters/Card_Mini/hero_cinder_Basic_2.png",
        "GUI/Characters/Illust/hero_cinder_2.png",
        "GUI/Characters/Card_Ingame/hero_cinder_3.png",
        "GUI/Characters/Card_Mini/hero_cinder_Basic_3.png",
        "GUI/Characters/Illust/hero_cinder_3.png",
        // mon_slime (enemy, monster): no in-game cards, one mini card and one illustration for all ranks
        "GUI/Icons/Tribe/Spirit.png",
        "GUI/Characters/Card_Big/mon_slime_Basic.png",
        "GUI/Icons/Skill/skill_slime.png",
        "GUI/Characters/Card_Mini/mon_slime.png",
        "GUI/Characters/Illust/mon_slime.png",
        // hero_nettle (enemy hero); round 1 adds nothing
        "GUI/Icons/Tribe/Furry.png",
        "GUI/Icons/Job/Thief.png",
        "GUI/Characters/Card_Big/hero_nettle_Basic.png",
        "GUI/Icons/Skill/skill_nettle.png",
        "GUI/Characters/Card_Ingame/hero_nettle_1.png",
        "GUI/Characters/Card_Mini/hero_nettle_Basic_1.png",
        "GUI/Characters/Illust/hero_nettle_1.png",
        "GUI/Characters/Card_Ingame/hero_nettle_2.png",
        "GUI/Characters/Card_Mini/hero_nettle_Basic_2.png",
        "GUI/Characters/Illust/hero_nettle_2.png",
        "GUI/Characters/Card_Ingame/hero_nettle_3.png",
        "GUI/Characters/Card_Mini/hero_nettle_Basic_3.png",
        "GUI/Characters/Illust/hero_nettle_3.png",
        // mon_bat (round 2)
        "GUI/Icons/Tribe/Ghost.png",
        "GUI/Characters/Card_Big/mon_bat_Basic.png",
        "GUI/Icons/Skill/skill_bat.png",
        "GUI/Characters/Card_Mini/mon_bat.png",
        "GUI/Characters/Illust/mon_bat.png",
    };
    // Heroes bring nine objects each, four for the body and its effects and five voices; monsters
    // bring only the four. That is 27 for three heroes and 8 for two monsters. With two general
    // assets in front, five from the round resources and four effects at the end, the list holds
    // 46.
    const std::vector<std::string> objects = {
        // the piece template and the battle music
        "Ingame_Resources/Characters/Character.prefab",
        "Ingame_Resources/Sound/BGM/BGM_WorldTree_Day.wav",
        // hero_bramble: spot data and effects of the worn costume, five voices
        "SpineCharacter/Ingame/hero_bramble.asset",
        "Ingame_Resources/Characters/hero_bramble_summer/SpotSO.asset",
        "Ingame_Resources/Characters/hero_bramble_summer/BasicAttackRoot.prefab",
        "Ingame_Resources/Characters/hero_bramble_summer/SkillRoot.prefab",
        "AudioFiles/Voice/hero_bramble/Spawn.wav",
        "AudioFiles/Voice/hero_bramble/SkillCast.wav",
        "AudioFiles/Voice/hero_bramble/SkillHit.wav",
        "AudioFiles/Voice/hero_bramble/Die.wav",
        "AudioFiles/Voice/hero_bramble/Affinity1_1.wav",
        // hero_cinder in its basic costume
        "SpineCharacter/Ingame/hero_cinder.asset",
        "Ingame_Resources/Characters/hero_cinder/SpotSO.asset",
        "Ingame_Resources/Characters/hero_cinder/BasicAttackRoot.prefab",
        "Ingame_Resources/Characters/hero_cinder/SkillRoot.prefab",
        "AudioFiles/Voice/hero_cinder/Spawn.wav",
        "AudioFiles/Voice/hero_cinder/SkillCast.wav",
        "AudioFiles/Voice/hero_cinder/SkillHit.wav",
        "AudioFiles/Voice/hero_cinder/Die.wav",
        "AudioFiles/Voice/hero_cinder/Affinity1_1.wav",
        // mon_slime: no voices
        "SpineCharacter/Ingame/mon_slime.asset",
        "Ingame_Resources/Characters/mon_slime/SpotSO.asset",
        "Ingame_Resources/Characters/mon_slime/BasicAttackRoot.prefab",
        "Ingame_Resources/Characters/mon_slime/SkillRoot.prefab",
        // hero_nettle: an enemy hero has its voices
        "SpineCharacter/Ingame/hero_nettle.asset",
        "Ingame_Resources/Characters/hero_nettle/SpotSO.asset",
        "Ingame_Resources/Characters/hero_nettle/BasicAttackRoot.prefab",
        "Ingame_Resources/Characters/hero_nettle/SkillRoot.prefab",
        "AudioFiles/Voice/hero_nettle/Spawn.wav",
        "AudioFiles/Voice/hero_nettle/SkillCast.wav",
        "AudioFiles/Voice/hero_nettle/SkillHit.wav",
        "AudioFiles/Voice/hero_nettle/Die.wav",
        "AudioFiles/Voice/hero_nettle/Affinity1_1.wav",
        // mon_bat
        "SpineCharacter/Ingame/mon_bat.asset",
        "Ingame_Resources/Characters/mon_bat/SpotSO.asset",
        "Ingame_Resources/Characters/mon_bat/BasicAttackRoot.prefab",
        "Ingame_Resources/Characters/mon_bat/SkillRoot.prefab",
        // the round resources: round 1 repeats round 0's map; round 2 brings the video
        "Ingame_Resources/Map/WorldTree_Day.prefab",
        "Ingame_Resources/Sound/BGM/BGM_Battle_1.wav",
        "Ingame_Resources/Map/WorldTree_Day_Boss.prefab",
        "Ingame_Resources/Sound/BGM/BGM_Boss.wav",
        "Ingame_Resources/Video/Boss_Intro.mp4",
        // the rank-up effects
        "Ingame_Resources/Effects/SumTrail.prefab",
        "Ingame_Resources/Effects/CardSelect.prefab",
        "Ingame_Resources/Effects/Evolution2.prefab",
        "Ingame_Resources/Effects/Evolution3.prefab",
    };
    // The whole lists are compared, so a missing, extra, repeated or moved asset fails the test.
    EXPECT_EQ(set[PreloadKind::Sprite].GetList(), sprites);
    EXPECT_EQ(set[PreloadKind::Object].GetList(), objects);
}

TEST_F(BattleLoadTest, EachBattleEntryRunsTheLoadInOrderAndHandsTheFlowTheValuesItWasGiven) {
    // The sample catalogue lacks most character art, and the voices are remote content.
    ExpectError("PreLoad failed");
    ExpectError("Cannot load AudioFiles/Voice/");
    OwnParty();
    SetUpBattleScene();
    // With no board at the start, the first case can see a loaded scene only through the loader's
    // own work.
    ASSERT_EQ(engine::Engine::Current().Find("Board"), nullptr) << "the battle scene is not loaded yet";
    const std::vector<std::string> party = {"hero_bramble", "hero_cinder"};
    const StageDatas::StageInfo stage = ThreeRounds();
    // One way into the battle: its name, the call that starts it, and the type and difficulty the
    // flow should receive, with -1 where the call passes none.
    struct Case {
        const char* entry;
        std::function<void(SceneLoadScreen&)> load;
        int type;
        int diff;
    };
    // Each token is "tok-" followed by the entry's name, which the check further down relies on. A
    // token handed to the wrong entry would thus be noticed.
    const std::vector<Case> cases = {
        {"stage",
         [&](SceneLoadScreen& l) { l.LoadInGame(party, stage, pt::Adv, VillageDifficulty::Hard, 7, "tok-stage"); },
         static_cast<int>(pt::Adv), static_cast<int>(VillageDifficulty::Hard)},
        {"maze", [&](SceneLoadScreen& l) { l.LoadInGameMaze(party, stage, 7, "tok-maze"); }, -1, -1},
        {"tutorial",
         [&](SceneLoadScreen& l) {
             l.LoadTutorial(party, stage, pt::Adv, VillageDifficulty::Normal, 7, "tok-tutorial");
         },
         static_cast<int>(pt::Adv), static_cast<int>(VillageDifficulty::Normal)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The recorder survives from case to case, so its state has to be cleared. An entry left
        // over from the case before would end the wait below at once, before the new load had done
        // anything.
        scene->steps.clear();
        scene->entry.clear();
        scene->type = scene->diff = -1;
        SceneLoadScreen& loader = SceneLoadScreen::FindOrCreate();
        c.load(loader);
        // The load call only starts the work and returns; the steps follow while the engine runs.
        EXPECT_TRUE(scene->steps.empty()) << "nothing runs before the canvas is in";
        // Waits for the entry, the last thing the loader does with the flow, and gives up after
        // 2000 steps so that a load that hangs fails instead of blocking the run.
        ASSERT_TRUE(RunUntil(2000, [&] { return !scene->entry.empty(); }));
        const auto& steps = scene->steps;
        // Exactly three steps: this must hold before they are indexed, and it also rules out a
        // repeated reset or a second entry.
        ASSERT_EQ(steps.size(), 3u);
        EXPECT_EQ(steps[0].name, "directing reset");
        EXPECT_FLOAT_EQ(steps[0].canvasAlpha, 1.0f) << "the canvas is in before the scene loads";
        EXPECT_TRUE(steps[0].sceneLoaded) << "the reset reaches the loaded scene";
        // This is expected for every case in turn, so assets cached by the previous load must be
        // gone again by the time the next one resets the directing.
        EXPECT_FALSE(steps[0].preloaded) << "the preloads start after the reset";
        EXPECT_EQ(steps[1].name, "first round's resources");
        EXPECT_FLOAT_EQ(steps[1].canvasAlpha, 1.0f) << "still behind the canvas";
        EXPECT_TRUE(steps[1].preloaded) << "both preloads are done";
        // These are the values of round 0 in ThreeRounds. The later rounds' map and music are
        // preloaded but not handed over at this point.
        EXPECT_EQ(scene->resources.MapId, "WorldTree_Day");
        EXPECT_EQ(scene->resources.BGMId, "BGM_Battle_1");
        EXPECT_EQ(steps[2].name, "entry");
        // The value -1 means there is no canvas any more, which is stricter than an alpha of 0:
        // the flow starts only after the canvas has been removed.
        EXPECT_FLOAT_EQ(steps[2].canvasAlpha, -1.0f) << "the canvas is out and gone";
        EXPECT_FALSE(loader.IsLoading());
        EXPECT_EQ(scene->entry, c.entry);
        EXPECT_EQ(scene->token, std::string("tok-") + c.entry);
        EXPECT_EQ(scene->party, party);
        EXPECT_EQ(scene->stageId, 9001);
        EXPECT_EQ(scene->startCost, 7);
        EXPECT_EQ(scene->type, c.type);
        EXPECT_EQ(scene->diff, c.diff);
    }
}

TEST_F(BattleLoadTest, TheSimulatorLoadPreloadsOnlyTheLivingAndEntersAfterTheFade) {
    ExpectError("PreLoad failed");
    ExpectError("Cannot load AudioFiles/Voice/");
    SetUpBattleScene();
    // Builds a side from character ids, placing them on cells 0, 1 and so on. The unit named as
    // dead is first added and then set to 0 HP, so it stays in the group and the loader has to
    // leave it out by itself.
    auto group = [](GroupType side, const std::vector<std::string>& ids, const std::string& dead) {
        auto made = std::make_shared<BattleMode_CharacterGroup>(side);
        int index = 0;
        for (const std::string& id : ids) {
            auto character = std::make_shared<BattleMode_Character>(std::make_shared<CharacterSettingData>(id), 1);
            character->uid = id;
            made->AddCharacter(character, index++);
            if (id == dead) character->Cur_HP = 0;
        }
        return made;
    };
    auto left = group(GroupType::Left, {"hero_bramble", "hero_cinder"}, "hero_cinder");
    auto right = group(GroupType::Right, {"mon_slime"}, "");
    SceneLoadScreen& loader = SceneLoadScreen::FindOrCreate();
    loader.LoadVisualSimul(left, right);
    ASSERT_TRUE(RunUntil(2000, [&] { return !scene->entry.empty(); }));
    // This load has a single step, so the first recorded snapshot is the entry itself.
    ASSERT_EQ(scene->steps.size(), 1u) << "no directing reset and no round resources";
    EXPECT_EQ(scene->entry, "simulator");
    EXPECT_FLOAT_EQ(scene->steps[0].canvasAlpha, -1.0f) << "entered once the canvas is gone";
    EXPECT_TRUE(scene->steps[0].sceneLoaded);
    // Shared pointers compare by address, so this checks that the same two groups are handed over.
    // The left one still contains the dead hero_cinder: leaving a unit out of the preload does not
    // remove it from the battle.
    EXPECT_EQ(scene->groups, (std::vector<std::shared_ptr<BattleMode_CharacterGroup>>{left, right}));
    auto* assets = AddressablesManager::Instance();
    // One object and one sprite are checked for each living unit, since the two kinds are
    // preloaded from separate lists.
    EXPECT_TRUE(assets->IsCached(SceneLoadScreen::kPieceTemplate));
    EXPECT_TRUE(assets->IsCached("SpineCharacter/Ingame/hero_bramble.asset"));
    EXPECT_TRUE(assets->IsCached("GUI/Characters/Card_Mini/hero_bramble_Basic_1.png"));
    EXPECT_TRUE(assets->IsCached("SpineCharacter/Ingame/mon_slime.asset")) << "the enemy side is preloaded too";
    EXPECT_TRUE(assets->IsCached("GUI/Characters/Card_Mini/mon_slime.png"));
    EXPECT_FALSE(assets->IsCached("SpineCharacter/Ingame/hero_cinder.asset")) << "the dead are not preloaded";
    // The dead unit is checked in both lists as well, so skipping it in only one of them would be
    // noticed.
    EXPECT_FALSE(assets->IsCached("GUI/Characters/Card_Mini/hero_cinder_Basic_1.png"));
}

}  // namespace
}  // namespace plumvale::test
