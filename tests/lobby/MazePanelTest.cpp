// The maze panel in the sample lobby against the loopback game server: the floor's title, map,
// standing monsters and click areas, rewards, powers, the monster detail, the entry animation,
// Ready through the party popup, give up; the enemy mini card.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/TutorialHooks.h"
#include "engine/core/Layers.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Letterbox.h"
#include "engine/ui/UiSpace.h"
#include "gamedata/definitions/GoodsDataWithType.h"
#include "lobby/MonsterMiniCardItem.h"
#include "lobby/UIPanel_Maze.h"
#include "lobby/UIPopup_StagePartySetting.h"
#include "net/RestAPIRequest.h"
#include "player/CharacterSettingData.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/dialog/DialogReader.h"

namespace plumvale::test {
namespace {

// Requests to this path are counted in the give-up test, which tells an answer of "No" (no
// request) from a refusal by the server (one request).
constexpr const char* kGiveUp = "/api/game/maze/give_up";

// Each test takes the panel from Panel() and shows floors by calling Set() with a line-up, usually
// one built by LineUp(). RunFloor() writes the player's maze record, from which the panel takes
// the floor number and the special mark; the line-up brings only the map and the monsters. The two
// inputs are independent, so a test sets the record before the Set() that should show it.
class MazePanelTest : public LobbyTest {
protected:
    // The recorder is installed once the base fixture is up and removed before it goes down. The
    // hook is set through a static call, so the reset in TearDown keeps one test's recorder from
    // staying behind for the next.
    void SetUp() override {
        LobbyTest::SetUp();
        TutorialHooks::SetTutorialManager(tutorial);
    }
    void TearDown() override {
        TutorialHooks::Reset();
        LobbyTest::TearDown();
    }

    /// The lobby loaded, settled, and its maze panel.
    UIPanel_Maze& Panel() {
        // Nothing here guards against loading twice, so a test calls Panel() once and keeps the
        // reference. Progress set on User() before the call is kept: the Ready test runs its floor
        // first and opens the panel afterwards.
        LoadLobby();
        StepFor(1.0);
        return Find<UIPanel_Maze>();
    }

    /// A running floor in the player's maze record.
    static void RunFloor(int floor, bool special) {
        // A fresh record replaces the old one, so nothing from an earlier floor carries over when
        // a test loops through several floors.
        User().mazedata = std::make_shared<pt::PtMazeMeta>();
        User().mazedata->set_chance(1);
        User().mazedata->set_consumption(1);
        User().mazedata->mutable_stage()->set_stage(floor);
        User().mazedata->mutable_stage()->set_isspecial(special);
    }

    /// `count` monsters (cycling through four sample ids) on map 7, cell i for monster i.
    static MazeLineUp LineUp(int count) {
        static const char* const ids[] = {"hero_nettle", "hero_thistle", "mon_golem", "hero_fennel"};
        MazeLineUp lineup;
        lineup.mapId = "MazeMap7";
        // The order in the braces is rank, battle cell, id. Monster 4 becomes {2, 4,
        // "hero_nettle"}: rank 1 + 4 % 3 = 2, and 4 % 4 = 0 starts the ids again. Ranks stay
        // within 1 to 3, and ids repeat from the fifth monster on.
        for (int i = 0; i < count; ++i) lineup.monsters.characters.push_back({1 + i % 3, i, ids[i % 4]});
        return lineup;
    }

    // Counts each area's own active flag, not whether its parents are active, so the result does
    // not depend on the panel being visible.
    static int ShownAreas(const UIPanel_Maze& panel) {
        int shown = 0;
        for (const auto& area : panel.recttransforms) shown += area->GetGameObject().ActiveSelf() ? 1 : 0;
        return shown;
    }
    // A reward slot counts as shown when its icon image is enabled; the slot's object may stay
    // active while it is empty.
    static int ShownRewards(const UIPanel_Maze& panel) {
        int shown = 0;
        for (const auto& icon : panel.rewards) shown += icon->img_icon->Enabled() ? 1 : 0;
        return shown;
    }

    // Shared with the hook, so the test can still read which tutorial keys were started after the
    // panel has reported them.
    std::shared_ptr<KeyRecordingTutorial> tutorial = std::make_shared<KeyRecordingTutorial>();
};

TEST_F(MazePanelTest, TheFloorStandsAsManyMonstersAsItsMapHasSpawnPointsAndShowsTheirClickAreas) {
    UIPanel_Maze& panel = Panel();
    Lobby& lobby = Find<Lobby>();
    const struct {
        int monsters;
        // The order matters: five monsters, then more than the map can hold, then four. The last
        // case proves that areas switched on for eight monsters are switched off again.
        int standing;
    } cases[] = {{5, 5}, {9, 8}, {4, 4}};
    std::size_t sets = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.monsters);
        panel.Set(LineUp(c.monsters));
        // One tutorial start is expected for each Set(), so the recorder's list must be exactly as
        // long as this count.
        ++sets;
        Step();
        ASSERT_NE(panel.curMap.Get(), nullptr);
        ASSERT_EQ(panel.curMap->transforms.size(), 8u);
        EXPECT_EQ(panel.curMap->monsters.size(), static_cast<std::size_t>(c.standing));
        EXPECT_EQ(ShownAreas(panel), c.standing);
        // The shown areas must be the first ones without gaps. With four monsters, areas 0 to 3
        // are on and 4 to 7 off; a bare count would also accept four areas in the wrong places.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(panel.recttransforms[i]->GetGameObject().ActiveSelf(), i < c.standing);
        // Monster i stands at spawn point i, whatever its battle cell.
        EXPECT_TRUE(panel.curMap->monsters[0]->GetGameObject().IsChildOf(*panel.curMap->transforms[0]));
        // The panel keeps the whole line-up. In the second case the ninth monster does not stand
        // on the map but is still in the data handed on to the battle.
        EXPECT_EQ(panel.datas.size(), static_cast<std::size_t>(c.monsters));
        EXPECT_TRUE(panel.IsOpen());
        EXPECT_FALSE(lobby.IsOpen());
        EXPECT_EQ(tutorial->started.size(), sets);
        EXPECT_EQ(tutorial->started.back(), "Key_Maze");
    }
    // Only the case with nine monsters exceeds the eight spawn points, so the warning appears once
    // over all three floors.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning, "[MazeMap] 9 monsters on 8 spawn points: 8 stand"), 1u);
    // Each Set replaces the map: one map under the spawn spot.
    EXPECT_EQ(panel.mapSpawnSpot->ChildCount(), 1u);
    EXPECT_EQ(panel.curMap->cam->cullingMask, engine::Layers::kBuiltinMask);
}

TEST_F(MazePanelTest, UnderTheLobbysCameraCanvasTheMapKeepsWorldScaleAndEachAreaSitsOnItsSpawnPoint) {
    UIPanel_Maze& panel = Panel();
    panel.Set(LineUp(4));
    Step();
    // Later lines reach through curMap, so a missing map has to end the test here instead of being
    // dereferenced.
    ASSERT_NE(panel.curMap.Get(), nullptr);
    // The canvas is 0.01 world units a canvas unit; the map is a world object with its own camera.
    EXPECT_EQ(panel.curMap->GetTransform().LossyScale().x, 1.0f);
    engine::Camera& camera = *panel.curMap->cam;
    std::vector<engine::Vector2> at;
    for (int i = 0; i < 4; ++i) {
        // Both positions are compared on the screen: the spawn point goes through the map's own
        // camera, the click area through the canvas. Half a pixel of tolerance absorbs rounding.
        const engine::Vector3 spot = camera.WorldToScreenPoint(panel.curMap->transforms[i]->GetTransform().Position());
        const engine::Vector2 area = engine::UiSpace::ScreenCenterOf(*panel.recttransforms[i]);
        EXPECT_NEAR(area.x, spot.x, 0.5f) << i;
        EXPECT_NEAR(area.y, spot.y, 0.5f) << i;
        // If every spawn point and every area fell on one spot, the checks above would still pass.
        // Demanding more than 50 pixels between any two areas rules that out.
        for (const engine::Vector2& other : at) EXPECT_GT((area - other).Magnitude(), 50.0f) << i;
        at.push_back(area);
    }
}

TEST_F(MazePanelTest, SpawnPointsBeyondTheClickAreasStandTheirMonstersWithoutAnArea) {
    UIPanel_Maze& panel = Panel();
    // Taking two areas away gives the three limits different values: nine monsters in the data,
    // eight standing on spawn points, six with a click area.
    panel.recttransforms.resize(6);
    panel.Set(LineUp(9));
    Step();
    ASSERT_NE(panel.curMap.Get(), nullptr);
    EXPECT_EQ(panel.curMap->monsters.size(), 8u);
    EXPECT_EQ(ShownAreas(panel), 6);
    EXPECT_EQ(panel.datas.size(), 9u) << "the battle keeps every monster";
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning, "[UIPanel_Maze] 8 spawn points, 6 click areas"), 1u);
    EXPECT_TRUE(panel.IsOpen());
}

TEST_F(MazePanelTest, TheTitleRewardsAndRequiredPowerFollowTheRunningFloor) {
    UIPanel_Maze& panel = Panel();
    const struct {
        // False removes the maze record altogether; the panel must then fall back to the first
        // floor, which is why that case lists floor 1.
        bool run;
        int floor;
        bool special;
        const char* required;
    } cases[] = {{false, 1, false, "3,500"}, {true, 2, true, "5,000"}, {true, 3, false, "6,500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.floor);
        if (c.run) {
            RunFloor(c.floor, c.special);
        } else {
            User().mazedata.reset();
        }
        panel.Set(LineUp(5));
        EXPECT_EQ(panel.text_mazelevel->text, engine::Format(Text("UI_Lobby/Maze_StageTitle"), c.floor, 3));
        EXPECT_EQ(panel.text_requiredcombat->text, c.required);
        ASSERT_NE(panel.curData, nullptr);
        // The number of reward items is worked out from the data the panel has chosen, so the test
        // does not fix how many kinds of goods a floor gives.
        const std::size_t items = GoodsInfo::GoodsDataWithType(*panel.curData->Reward()).itemlist.size();
        EXPECT_EQ(ShownRewards(panel), static_cast<int>(items + (c.special ? 1 : 0)));
        // The slot right after the last item. With two items, slots 0 and 1 hold them and slot 2
        // either shows the hidden reward of a special floor or stays dark. The list therefore
        // needs one slot more than the floor has items.
        ItemIcon& next = *panel.rewards[items];
        if (c.special) {
            EXPECT_EQ(next.img_icon->sprite, panel.sprite_hiddenReward);
            // The hidden reward must not give away an amount, so its quantity text is empty.
            EXPECT_EQ(next.txt_qty->text, "");
        } else {
            EXPECT_FALSE(next.img_icon->Enabled());
        }
    }
}

TEST_F(MazePanelTest, ThePartyPowerSumsTheOwnedCharactersOfPresetZero) {
    UIPanel_Maze& panel = Panel();
    const std::int64_t bramble = User().Get_CharacterData(std::string_view("hero_bramble"))->overall;
    const std::int64_t cinder = User().Get_CharacterData(std::string_view("hero_cinder"))->overall;
    const struct {
        std::vector<std::string> preset;  // empty: no preset 0
        // In the last case hero_sorrel is not owned and adds nothing, so the expected sum is
        // Bramble's power alone.
        std::int64_t power;
    } cases[] = {
        {{}, 0}, {{"hero_bramble", "hero_cinder"}, bramble + cinder}, {{"hero_bramble", "hero_sorrel"}, bramble}};
    for (const auto& c : cases) {
        // The preset is erased first, so the empty case really runs without a preset 0 and does
        // not inherit one from the user's data or an earlier case.
        User().partypreset.erase(0);
        if (!c.preset.empty()) User().partypreset.insert_or_assign(0, c.preset);
        panel.Set(LineUp(4));
        EXPECT_EQ(panel.text_usercombat->text, engine::Format("{0:N0}", c.power));
    }
}

TEST_F(MazePanelTest, ATappedMonsterOpensItsDetailWhichASecondTapKeepsWithoutSlidingAgain) {
    // The sample has no illustrations and no skill icons of these two.
    ExpectError("GUI/Characters/Illust/");
    ExpectError("GUI/Icons/Skill/");
    UIPanel_Maze& panel = Panel();
    MazeLineUp lineup;
    lineup.mapId = "MazeMap3";
    // The battle cells 4 and 9 differ from the list indices 0 and 1 on purpose. Click areas follow
    // the index, so area 1 must open the golem, and a lookup by cell would find nobody.
    lineup.monsters.characters = {{2, 4, "hero_quill"}, {3, 9, "mon_golem"}};
    panel.Set(lineup);
    Panel_MazeCharacterDetail& detail = *panel.detail;
    MovingPanel& moving = *detail.movingPanel;
    EXPECT_FALSE(detail.isOpen);

    // The first tap goes through the button's own event and so also checks that area 1 is wired to
    // monster 1. Later taps call the panel's handler directly.
    panel.recttransforms[1]->GetGameObject().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(detail.isOpen);
    EXPECT_EQ(detail.canvas->Alpha(), 1.0f);
    // No frame has run since the tap: the detail is already fully opaque while its slide has only
    // begun.
    EXPECT_TRUE(engine::Tweens::IsTweening(*moving.rt));
    EXPECT_EQ(detail.textcharacterName->text, Text("CharacterName/mon_golem"));
    EXPECT_EQ(detail.textAttackTitle->text, Text("Stats/P_ATK"));
    EXPECT_TRUE(detail.imgPAttack->GetGameObject().ActiveSelf());
    EXPECT_FALSE(detail.imgMAttack->GetGameObject().ActiveSelf());
    // For rank 3 the condition holds for each k, so all three icons are on. The loop is repeated
    // below for rank 2, where the third icon must go off.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(detail.imgRankIcons[k]->ActiveSelf(), k < 3) << k;
    const CharacterSettingData golem("mon_golem");
    // The cast drops any fraction, so the text must show the whole part of the stat.
    EXPECT_EQ(detail.textPDefValue->text,
              std::to_string(static_cast<std::int64_t>(golem.Get_Stats(CharacterDatas::Stats::P_DEF, 3))));
    // The slide has to finish here. Otherwise the check after the second tap could not tell a
    // slide started anew from the first one still running.
    StepFor(1.0);
    EXPECT_FALSE(engine::Tweens::IsTweening(*moving.rt));

    panel.OnClickMonster(0);
    EXPECT_TRUE(detail.isOpen);
    EXPECT_FALSE(engine::Tweens::IsTweening(*moving.rt));
    // The panel rests at its final place while its content changes from the golem to the quill.
    EXPECT_EQ(moving.rt->AnchoredPosition(), moving.originpos);
    EXPECT_EQ(detail.textcharacterName->text, Text("CharacterName/hero_quill"));
    EXPECT_EQ(detail.textAttackTitle->text, Text("Stats/M_ATK"));
    EXPECT_TRUE(detail.imgMAttack->GetGameObject().ActiveSelf());
    EXPECT_FALSE(detail.imgPAttack->GetGameObject().ActiveSelf());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(detail.imgRankIcons[k]->ActiveSelf(), k < 2) << k;

    // With two monsters the valid indices are 0 and 1. Index 2 is ignored, and the detail keeps
    // showing the last monster.
    panel.OnClickMonster(2);  // no monster stands there
    EXPECT_EQ(detail.textcharacterName->text, Text("CharacterName/hero_quill"));
    // Both checks follow without a frame between: closing clears the flag and stops blocking
    // clicks at once, so the map below can be tapped immediately.
    detail.Close();
    EXPECT_FALSE(detail.isOpen);
    EXPECT_FALSE(detail.canvas->blocksRaycasts);
}

TEST_F(MazePanelTest, TheEntryAnimationEndsTwoThirdsOfASecondAfterItStarts) {
    UIPanel_Maze& panel = Panel();
    MazeDirecting& directing = *panel.mazedirecting;
    panel.Set(LineUp(4));
    // 0.25 s, then four 0.075 s moves 0.04 s apart: the right side lands at 0.67 s.
    StepFor(0.65625);
    // The landing time is 0.25 + 4 x 0.075 + 3 x 0.04 = 0.67 s. This point lies just before it, so
    // the right side must still be on its way, while the ready button has already reached full
    // size.
    EXPECT_NE(directing.rt_right->AnchoredPosition().x, 0.0f);
    EXPECT_EQ(directing.rt_readyBtn->GetTransform().LocalScale().x, 1.0f);
    EXPECT_NE(directing.rt_left->AnchoredPosition().x, directing.rt_right->AnchoredPosition().x);
    // 0.65625 + 0.03125 = 0.6875 s, just past the landing at 0.67 s. The two checkpoints enclose
    // the end of the animation within two hundredths of a second before and after.
    StepFor(0.03125);
    EXPECT_EQ(directing.rt_right->AnchoredPosition().x, 0.0f);
    EXPECT_EQ(directing.rt_left->AnchoredPosition().x, 0.0f);
    EXPECT_EQ(directing.rt_rewards->AnchoredPosition().y, MazeDirecting::kRewardsY);

    // Shown again, the animation plays from its start.
    panel.Set(LineUp(4));
    Step();
    // The button had reached scale 1 in the first run, so a smaller scale one frame later shows
    // that the animation was rewound and not left at its end.
    EXPECT_LT(directing.rt_readyBtn->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(MazePanelTest, ReadyOpensThePartyPopupWithTheFloorAsAOneRoundBattle) {
    RunFloor(2, true);
    UIPanel_Maze& panel = Panel();
    // Kept in a variable because the popup's battle data is compared with it, monster by monster,
    // at the end.
    const MazeLineUp lineup = LineUp(5);
    panel.Set(lineup);
    panel.OnClickReady();
    StepFor(0.5);
    UIPopup_StagePartySetting& popup = Find<UIPopup_StagePartySetting>();
    EXPECT_TRUE(popup.IsOpen());
    const StageDatas::StageInfo& info = popup.data;
    // The floor number serves as the stage id, and the required power is the 5,000 which the panel
    // shows for floor 2. A floor costs no stamina, hence requiresp 0.
    EXPECT_EQ(info.id, 2);
    EXPECT_EQ(info.combat, 5000);
    EXPECT_EQ(info.requiresp, 0);
    EXPECT_EQ(info.reward.Gold, 1000);
    EXPECT_EQ(info.mapinfo.namekey, "MapName/MazeMap7");
    ASSERT_EQ(info.mapinfo.RoundResources.size(), 1u);
    ASSERT_EQ(info.battleinfo.rounds.size(), 1u);
    const auto& enemies = info.battleinfo.rounds[0].characters;
    // All five monsters must arrive in the line-up's order with rank and battle cell unchanged,
    // because the battle places them by cell and not by spawn point.
    ASSERT_EQ(enemies.size(), 5u);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_EQ(enemies[i].id, lineup.monsters.characters[i].id);
        EXPECT_EQ(enemies[i].rank, lineup.monsters.characters[i].rank);
        EXPECT_EQ(enemies[i].position, lineup.monsters.characters[i].position);
    }
}

TEST_F(MazePanelTest, ADayChangeAtTheBattleStartClosesTheMazePanelBackToTheLobby) {
    class TurnedDay final : public IMazeValidator {
    public:
        // Here true is the answer that leads to the reset message, despite the method's name.
        bool CheckValidate() override { return true; }
    };
    RunFloor(1, false);
    // The popup is given a party in preset 0, so that the battle start has characters to send to
    // the server.
    User().partypreset.insert_or_assign(0, {"hero_bramble", "hero_cinder"});
    UIPanel_Maze& panel = Panel();
    Lobby& lobby = Find<Lobby>();
    panel.Set(LineUp(4));
    panel.OnClickReady();
    StepFor(0.5);
    BattleResultHooks::SetMazeValidator(std::make_shared<TurnedDay>());
    // The start first stores the preset on the server, so that reply has to be scripted before
    // BattleStart() is called. A response with its fields left at their defaults counts as
    // success.
    server.ScriptOnce("/api/game/character/preset", ScriptedReply::Bytes(pt::PtResponse().SerializeAsString()));
    Find<UIPopup_StagePartySetting>().BattleStart();
    Step();
    ASSERT_TRUE(DialogReader::IsShowing());
    EXPECT_EQ(DialogReader::Read()->title, Text("MessageBox/Title_MazeReset"));
    ASSERT_TRUE(DialogReader::Answer(true));
    // The answer may set off further work, so it is settled first; the half second afterwards lets
    // the panel fade out before its state is read.
    Settle();
    StepFor(0.5);
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(panel.curMap.Get(), nullptr);
    EXPECT_TRUE(lobby.IsOpen());
}

TEST_F(MazePanelTest, GivingUpClearsTheFloorAndReopensTheLobbyARefusalKeepsBoth) {
    RunFloor(1, false);
    UIPanel_Maze& panel = Panel();
    Lobby& lobby = Find<Lobby>();
    panel.Set(LineUp(4));
    StepFor(0.5);

    // "No" sends nothing.
    panel.OnClickGiveUp();
    Step();
    ASSERT_TRUE(DialogReader::IsShowing());
    EXPECT_EQ(DialogReader::Read()->title, Text("MessageBox/Title_MazeGiveup"));
    ASSERT_TRUE(DialogReader::Answer(false));
    StepFor(0.5);
    EXPECT_EQ(server.RequestCount(kGiveUp), 0u);

    pt::PtResponse refused;
    refused.set_code(pt::InvalidRequest);
    server.ScriptOnce(kGiveUp, ScriptedReply::Bytes(refused.SerializeAsString()));
    // The refusal logs an error, which has to be announced before it occurs.
    ExpectError("InvalidRequest");
    panel.OnClickGiveUp();
    Step();
    ASSERT_TRUE(DialogReader::Answer(true));
    Settle();
    StepFor(0.5);
    EXPECT_EQ(server.RequestCount(kGiveUp), 1u);
    // The record loses its floor only on a successful reply. After a refusal the floor, the open
    // panel and its map must all remain, so that play can go on.
    EXPECT_TRUE(User().mazedata->has_stage());
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_NE(panel.curMap.Get(), nullptr);
    ASSERT_TRUE(DialogReader::Answer(true));  // the standard alert
    StepFor(0.5);

    server.ScriptOnce(kGiveUp, ScriptedReply::Bytes(pt::PtResponse().SerializeAsString()));
    panel.OnClickGiveUp();
    Step();
    ASSERT_TRUE(DialogReader::Answer(true));
    Settle();
    StepFor(0.5);
    EXPECT_EQ(server.RequestCount(kGiveUp), 2u);
    // Only the floor is cleared; the maze record itself survives, as this line still reads through
    // it.
    EXPECT_FALSE(User().mazedata->has_stage());
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(panel.curMap.Get(), nullptr);
    EXPECT_EQ(panel.mapSpawnSpot->ChildCount(), 0u);
    EXPECT_TRUE(lobby.IsOpen());

    // A new run's floor while the closing still fades out: the panel opens on it.
    panel.Set(LineUp(4));
    // The panel opens completely first, so the Close() below starts a real fade-out.
    StepFor(1.0);
    panel.Close();
    Step();
    ASSERT_TRUE(panel.IsOpen());  // still fading out
    panel.Set(LineUp(5));
    // Long enough for the interrupted fade-out to have run its course. If its end still took
    // effect, it would hide the panel that has just been filled with the new floor.
    StepFor(1.0);
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_TRUE(panel.curMap->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(lobby.IsOpen());
}

TEST_F(MazePanelTest, TheMapCameraJoinsTheLetterboxWhileTheMapLives) {
    UIPanel_Maze& panel = Panel();
    // The letterbox has to exist before Set(), since the map's camera joins it while the map is
    // being built.
    engine::Letterbox& letterbox = engine::GameObject::Create("Letterbox").AddComponent<engine::Letterbox>();
    panel.Set(LineUp(4));
    ASSERT_NE(panel.curMap.Get(), nullptr);
    engine::Camera& camera = *panel.curMap->cam;
    ASSERT_EQ(letterbox.cameras.size(), 1u);
    EXPECT_EQ(letterbox.cameras[0].camera.Get(), &camera);

    panel.Set(LineUp(5));  // a new map: the old camera has left
    // No frame runs between the second Set() and this check. The old camera must leave during the
    // call itself, or the letterbox would hold two cameras for a moment.
    ASSERT_EQ(letterbox.cameras.size(), 1u);
    EXPECT_EQ(letterbox.cameras[0].camera.Get(), panel.curMap->cam.Get());
    panel.Close();
    // The list is empty straight after Close(), although the panel itself needs time to fade out:
    // the map and its camera go first.
    EXPECT_TRUE(letterbox.cameras.empty());
}

TEST_F(MazePanelTest, AMonsterWithoutDefinitionOrAMapIdOfAnotherFormLeavesTheFloorUnshown) {
    UIPanel_Maze& panel = Panel();
    // The first case has a good map and an unknown monster; the others have known monsters and a
    // bad map id. "MazeMap" lacks the number, while "MazeMap99" has the right form but no prefab,
    // so its error names the resource path.
    const struct {
        const char* mapId;
        const char* monster;
        const char* error;
    } cases[] = {{"MazeMap7", "mon_nowhere", "no character definition for mon_nowhere"},
                 {"UIPanel_Maze.prefab", "mon_bat", "\"UIPanel_Maze.prefab\" is not a maze map"},
                 {"MazeMap", "mon_bat", "\"MazeMap\" is not a maze map"},
                 {"MazeMap99", "mon_bat", "GUI/Prefabs/Maze/MazeMap99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mapId);
        MazeLineUp lineup = LineUp(4);
        lineup.mapId = c.mapId;
        // Replacing a single monster is enough: one unknown id among four keeps the whole floor
        // from showing.
        lineup.monsters.characters[1].id = c.monster;
        ExpectError(c.error);
        panel.Set(lineup);
        Step();
        EXPECT_FALSE(panel.IsOpen());
        EXPECT_EQ(panel.curMap.Get(), nullptr);
        // A failed floor must leave nothing half built under the spawn spot.
        EXPECT_EQ(panel.mapSpawnSpot->ChildCount(), 0u);
    }
    // The tutorial starts only for a floor that is really shown, so four failures leave the
    // recorder empty.
    EXPECT_TRUE(tutorial->started.empty());
}

TEST_F(MazePanelTest, TheEnemyMiniCardShowsAMonstersCardOrAHerosBasicCard) {
    UIPanel_Maze& panel = Panel();
    auto& object = engine::RectTransform::Create("Card", &panel.GetGameObject()).GetGameObject();
    auto& card = object.AddComponent<MonsterMiniCardItem>();
    // The card is assembled by hand, so its image reference has to be filled in here before Set()
    // can use it.
    card.image_card = object.AddComponent<engine::Image>();
    const struct {
        const char* id;
        bool shown;
        const char* picture;
    } cases[] = {{"mon_bat", true, "GUI/Characters/Card_Mini/mon_bat.png"},
                 {"hero_bramble", true, "GUI/Characters/Card_Mini/hero_bramble_Basic_1.png"},
                 {"", false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        card.Set(c.id);
        EXPECT_EQ(object.ActiveSelf(), c.shown);
        if (c.picture != nullptr) {
            EXPECT_EQ(card.image_card->sprite, Sprite(c.picture));
            EXPECT_LT(card.image_card->GetColor().a, 1.0f);  // fading in
            StepFor(0.5);
            EXPECT_EQ(card.image_card->GetColor().a, 1.0f);
        }
    }
}

}  // namespace
}  // namespace plumvale::test
