// The village maps of the lobby: node states, the avatar's place, the arrows between villages,
// the stage remembered and the village's lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LocalSaveDataManager.h"
#include "lobby/UIPanel_StageSelection.h"
#include "lobby/UIPopup_StageDetail.h"
#include "tests/lobby/LobbyFixture.h"

namespace plumvale::test {
namespace {

// Tests write the player's progress into User() and then open the map, which picks the village and
// the node states from it. OpenMap() returns the same panel for adventure and theme maps and
// refills it on each call, so a Village reference taken before another call or a village change
// must not be used afterwards.
class StageMapTest : public LobbyTest {
protected:
    UIPanel_StageSelection& OpenMap(pt::PtStageType type) {
        // The lobby is loaded on the first call only, since some tests open two maps in turn.
        if (!loaded_) {
            LoadLobby();
            loaded_ = true;
        }
        auto& map = Find<UIPanel_StageSelection>();
        map.Set(type, true, nullptr);
        Step();
        return map;
    }
    // Throws instead of returning null, so the tests can use the result without checking it.
    static Village& Shown(UIPanel_StageSelection& map) {
        Village* village = map.Get_CurVillage();
        if (village == nullptr) throw std::runtime_error("no village shown");
        return *village;
    }
    static std::vector<StageState> States(Village& village) {
        std::vector<StageState> states;
        for (const auto& node : village.Nodes()) states.push_back(node->state);
        return states;
    }
    static bool Arrow(const engine::Ref<engine::GameObject>& arrow) { return arrow->ActiveSelf(); }
    static const SD_VillageInfo::RowData& Row(pt::PtStageType type, int number) {
        const SD_VillageInfo::RowData* row = Data().Get_VillageInfo(type, number);
        if (row == nullptr) throw std::runtime_error("no village row");
        return *row;
    }

    bool loaded_ = false;
};

constexpr StageState kOpen = StageState::Open;
constexpr StageState kLock = StageState::Lock;
constexpr StageState kClear = StageState::Clear;

TEST_F(StageMapTest, ANewPlayerSeesTheFirstNodeOpenAndTheRestLockedAndIgnored) {
    auto& map = OpenMap(pt::Adv);
    Village& village = Shown(map);
    EXPECT_EQ(village.villageNum, 1);
    EXPECT_EQ(map.difficulty, VillageDifficulty::Normal);
    // The first node is open without any progress; otherwise a new player would have no stage to
    // begin with.
    EXPECT_EQ(States(village), (std::vector<StageState>{kOpen, kLock, kLock, kLock, kLock}));
    // A locked node draws its icon with the grayscale material, an open one with none.
    EXPECT_EQ(village.Node(1)->image_icon->material, village.Node(1)->grayscale);
    EXPECT_TRUE(village.Node(0)->image_icon->material.empty());
    EXPECT_TRUE(village.characteron);
    EXPECT_EQ(map.Get_CharacterIndex(*village.curData), 0);
    EXPECT_FALSE(Arrow(map.btn_left));
    EXPECT_TRUE(Arrow(map.btn_right));

    // The click on the locked node comes first and must do nothing. The same click on the open
    // node then works, which shows that the first one was ignored because of the lock.
    village.Node(1)->OnClickIcon();
    Step();
    EXPECT_FALSE(Find<UIPopup_StageDetail>().IsOpen());
    village.Node(0)->OnClickIcon();
    Step();
    EXPECT_TRUE(Find<UIPopup_StageDetail>().IsOpen());
}

TEST_F(StageMapTest, ClearingAVillagesLastStageOpensTheNextVillagesFirstNode) {
    // Stage 1005 is the last of village 1. As it is also the last stage chosen, the map still
    // opens on village 1 with all five nodes cleared.
    User().normalStageId = 1005;
    User().lastStageId = 1005;
    auto& map = OpenMap(pt::Adv);
    EXPECT_EQ(Shown(map).villageNum, 1);
    // The parentheses matter: this builds five elements, each of them kClear.
    EXPECT_EQ(States(Shown(map)), (std::vector<StageState>(5, kClear)));
    // Hard mode: three stages; the nodes past them are hidden.
    map.OnButtonHardMode();
    Step();
    EXPECT_EQ(States(Shown(map)), (std::vector<StageState>{kOpen, kLock, kLock, StageState::None, StageState::None}));
    EXPECT_FALSE(Shown(map).Node(3)->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Logs().Contains("1-4 has no hard stage"));
    // Back to normal mode before moving on, so the states of village 2 are those of its normal
    // stages.
    map.OnButtonNormalMode();
    map.NextVillage(1, nullptr);
    Village& next = Shown(map);
    EXPECT_EQ(next.villageNum, 2);
    EXPECT_EQ(States(next), (std::vector<StageState>{kOpen, kLock, kLock, kLock, kLock}));
    // The avatar moves on to the first node of village 2, because the stage last chosen is cleared
    // and was the end of its village.
    EXPECT_EQ(map.Get_CharacterIndex(*next.curData), 0);
    EXPECT_TRUE(Arrow(map.btn_left));
}

TEST_F(StageMapTest, TheAvatarStandsOnTheLastStageChosenOrWhereTheProgressLeadsIt) {
    struct Case {
        VillageDifficulty difficulty;
        std::int32_t normal;
        std::int32_t hard;
        std::int32_t last;
        int village;
        // The node on which the avatar stands in the given village, or -1 when it does not stand
        // there.
        int index;
    };
    // With 1002 cleared and 1003 chosen the avatar is on index 2; with nothing chosen it stands on
    // 1002, index 1. Once 1005 is cleared it leads to village 2, index 0, but 1003 does not. In
    // hard mode it appears in village 1 only after the normal stages there are done.
    const Case cases[] = {
        {VillageDifficulty::Normal, 1002, 0, 1003, 1, 2}, {VillageDifficulty::Normal, 1002, 0, 0, 1, 1},
        {VillageDifficulty::Normal, 1005, 0, 1005, 2, 0}, {VillageDifficulty::Normal, 1003, 0, 1003, 2, -1},
        {VillageDifficulty::Normal, 0, 0, 0, 1, 0},       {VillageDifficulty::Hard, 1005, 0, 1005, 1, 0},
        {VillageDifficulty::Hard, 1003, 0, 1003, 1, -1},  {VillageDifficulty::Hard, 1005, 0, 1005, 2, -1},
    };
    auto& map = OpenMap(pt::Adv);
    for (const Case& c : cases) {
        User().normalStageId = c.normal;
        User().hardStageId = c.hard;
        User().lastStageId = c.last;
        // The fields are changed on the open panel and the index is asked for directly, so each
        // case is judged without rebuilding a village.
        map.difficulty = c.difficulty;
        EXPECT_EQ(map.Get_CharacterIndex(Row(pt::Adv, c.village)), c.index)
            << static_cast<int>(c.difficulty) << " " << c.normal << " " << c.last << " village " << c.village;
    }
}

TEST_F(StageMapTest, TheArrowsStayWithinTheMapAndAStepPastTheLastVillageDoesNothing) {
    User().normalStageId = 1020;
    User().lastStageId = 1020;
    auto& map = OpenMap(pt::Adv);
    EXPECT_EQ(Shown(map).villageNum, 4);
    EXPECT_TRUE(Arrow(map.btn_left));
    EXPECT_FALSE(Arrow(map.btn_right));
    Village* last = &Shown(map);
    map.NextVillage(1, nullptr);
    Step();
    // Comparing addresses shows that the village was left alone, not destroyed and built again
    // with the same number.
    EXPECT_EQ(map.Get_CurVillage(), last);

    // The theme map has a single village, so both arrows must be off, even though the left one was
    // on for the adventure map.
    auto& theme = OpenMap(pt::Theme);
    EXPECT_EQ(Shown(theme).type, pt::Theme);
    EXPECT_FALSE(Arrow(theme.btn_left));
    EXPECT_FALSE(Arrow(theme.btn_right));
}

TEST_F(StageMapTest, ANodeRemembersItsStageInTheSettingOfItsMap) {
    auto& map = OpenMap(pt::Theme);
    Shown(map).Node(0)->OnClickIcon();
    EXPECT_EQ(LocalSaveDataManager::Instance().Get_ThemeLastStageId(), 3001);
    EXPECT_EQ(LocalSaveDataManager::Instance().Get_LastStageId(), 0);
    // A theme stage goes to the local save only and leaves both User() values at 0, while an
    // adventure stage below is written to User() and to the local save. Neither map may overwrite
    // the other's setting.
    EXPECT_EQ(User().lastStageId, 0);
    EXPECT_EQ(User().themeLastStageId, 0);

    Find<UIPopup_StageDetail>().Close();
    auto& adventure = OpenMap(pt::Adv);
    Shown(adventure).Node(0)->OnClickIcon();
    EXPECT_EQ(User().lastStageId, 1001);
    EXPECT_EQ(LocalSaveDataManager::Instance().Get_LastStageId(), 1001);
    EXPECT_EQ(LocalSaveDataManager::Instance().Get_ThemeLastStageId(), 3001);
}

TEST_F(StageMapTest, AVillageChangeOrTheCloseDestroysTheVillageButNotTheAvatar) {
    User().normalStageId = 1005;
    auto& map = OpenMap(pt::Adv);
    // The Ref tells whether its object still exists, which a plain reference could not do after
    // the village is destroyed.
    engine::Ref<Village> first(&Shown(map));
    map.OnButtonChangeVillage(1);
    Step();
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(Shown(map).villageNum, 2);
    // The next village uses the same avatar, so it must not be destroyed along with the one it
    // stood on.
    EXPECT_TRUE(map.character.IsAlive());

    engine::Ref<Village> second(&Shown(map));
    map.Close();
    Step();
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(map.Get_CurVillage(), nullptr);
    EXPECT_TRUE(map.character.IsAlive());
}

}  // namespace
}  // namespace plumvale::test
