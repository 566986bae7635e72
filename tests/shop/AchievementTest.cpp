// The achievement panel from its template against the loopback game server: the tabs' lists and
// red dots, the order by progress, the claims of one row and of a whole tab, and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "shop/Slot_Achievement.h"
#include "shop/UIPanel_Achievement.h"
#include "tests/shop/PlayerServicesFixture.h"

namespace plumvale::test {
namespace {

constexpr const char* kInfo = "/api/game/user/info";
constexpr const char* kClaim = "/api/game/achievement/complete";
constexpr const char* kPanel = "GUI/Prefabs/Achievement/UIPanel_Achievement.prefab";
using Category = SD_AchievementInfo::Category;
using Condition = UserDataManager::ConditionType;

class AchievementTest : public PlayerServicesTest {
protected:
    void SetUp() override {
        PlayerServicesTest::SetUp();
        panel = &Make<UIPanel_Achievement>(kPanel);
    }

    /// Opens the panel; the state request is answered with `counters` (by condition name).
    void Open(std::vector<std::pair<std::string, int>> counters = {}) {
        pt::PtUserResp reply;
        reply.set_code(pt::SUCCEED);
        reply.set_contain(UIPanel_Achievement::kGameMeta);
        // Creates the achievements message even without counters, so the reply then carries an
        // empty one instead of none.
        reply.mutable_gamemeta()->mutable_achievements();
        for (const auto& [name, count] : counters) {
            auto& entry = *reply.mutable_gamemeta()->mutable_achievements()->add_acc();
            entry.set_key(name);
            entry.set_value(count);
        }
        Answer(kInfo, reply);
        panel->Open();
    }
    // Throws for a missing tab, so callers can use the reference without a check and the test
    // fails with a message instead of a null access.
    AchievementToggle& Tab(Category category) {
        for (auto& tab : panel->toggles) {
            if (tab->category == category) return *tab;
        }
        throw std::runtime_error("no tab");
    }
    AchievementSlot_Manager& List() { return *panel->achievementSlot_Manager; }
    /// The open list's ids in order.
    std::vector<std::string> Listed() {
        std::vector<std::string> ids;
        for (const auto& entry : *List().curList) ids.push_back(entry.id);
        return ids;
    }
    Slot_Achievement& Row(std::string_view id) {
        for (Slot_Achievement* row : panel->GetGameObject().GetComponentsInChildren<Slot_Achievement>()) {
            // Rows without data are passed over, so only a row that currently shows the id is
            // found. Look it up again after the list changes, as a row's data may then be another
            // achievement.
            if (row->data && row->data->id == id) return *row;
        }
        throw std::runtime_error("no row " + std::string(id));
    }
    bool Dot(Category category) { return Tab(category).Mark()->ActiveSelf(); }
    bool ReceiveAllOn() { return List().btn_receive_once->b->interactable; }
    static pt::PtGoodsPackage Gold(std::int64_t gold) {
        pt::PtGoodsPackage package;
        package.set_gold(gold);
        return package;
    }

    UIPanel_Achievement* panel = nullptr;
};

TEST_F(AchievementTest, TheTabsAreComputedAtOnceAndAgainWithTheReply) {
    // The level is set locally before opening, so the profile tab's dot does not depend on the
    // reply, while the general tab's dot needs the maze count from it.
    User().level.value(6);
    Open({{"MazeClearCount", 3}});
    EXPECT_TRUE(Dot(Category::Profile)) << "the level row is reached before the reply";
    EXPECT_FALSE(Dot(Category::General));
    Settle();
    // 64 is the GameMeta bit of PtUserSel: the panel asks for that part of the user alone.
    EXPECT_EQ(Sent<pt::PtUserReq>(kInfo).contain(), 64);
    EXPECT_TRUE(Dot(Category::General)) << "the reply's maze count";
    const auto rows = Data().Get_AchievementListWithCategory(Category::General);
    std::vector<std::string> expected;
    for (const auto& entry : User().Get_AchievemnetDataList(rows)) expected.push_back(entry.id);
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> listed = Listed();
    // The first place is checked before sorting, which destroys the order. After that, both lists
    // are sorted and only their members are compared.
    EXPECT_EQ(listed.front(), "ach_maze_count_3");
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(ReceiveAllOn());
    EXPECT_TRUE(Row("ach_maze_count_3").obj_receive->ActiveSelf());
    EXPECT_FALSE(Row("ach_maze_count_3").obj_processing->ActiveSelf());
}

TEST_F(AchievementTest, RowsSortByProgressAndShowItsTextAndBar) {
    // The progress values are 12/10 = 1.2 and 10/20 = 0.5, so the first is claimable and leads,
    // the second follows, and the rows from index 2 on have none.
    Open({{"CharacterGachaCount", 12}, {"GeneralAdventureClearCount", 10}});
    Settle();
    const std::vector<std::string> listed = Listed();
    ASSERT_GE(listed.size(), 3u);
    EXPECT_EQ(listed[0], "ach_gacha_10");
    EXPECT_EQ(listed[1], "ach_clear_count_20");
    for (std::size_t i = 2; i < listed.size(); ++i) EXPECT_EQ(List().curList->at(i).GetProgressValue(), 0.0f);
    Slot_Achievement& over = Row("ach_gacha_10");
    EXPECT_EQ(Shown(over.txt_progress), "12/10");
    // Holds for a fill of 1.2 as well as for one limited to 1.
    EXPECT_GE(over.img_progress->FillAmount(), 1.0f);
    EXPECT_TRUE(over.obj_receive->ActiveSelf());
    Slot_Achievement& half = Row("ach_clear_count_20");
    EXPECT_FLOAT_EQ(half.img_progress->FillAmount(), 0.5f);
    EXPECT_FALSE(half.obj_receive->ActiveSelf());
    EXPECT_TRUE(half.obj_processing->ActiveSelf());
}

TEST_F(AchievementTest, ReceiveAllClaimsTheTabWithOneRequestAndTheChainMovesOn) {
    User().level.value(6);
    User().normalStageId = 1005;
    Open({{"CharacterGachaCount", 12}, {"MazeClearCount", 3}});
    Settle();
    ASSERT_TRUE(Dot(Category::Profile));
    // With level 6, the next step at 10 is not reached, so recomputing this tab would clear its
    // dot. The last check therefore shows that claiming one tab leaves the others as they were.
    User().achievementcomplete.push_back("ach_level_5");  // claimed elsewhere: that tab keeps its dot
    const std::int64_t gold = User().gold.value();
    pt::PtAchievementResult reply;
    reply.set_code(pt::SUCCEED);
    // One package for each of the three claims, 100 + 200 + 300 = 600. The gold and the popup
    // below must both show the sum.
    for (std::int64_t amount : {100, 200, 300}) *reply.add_reward() = Gold(amount);
    Answer(kClaim, reply);
    List().ReceiveCurCategoryAtOnce();
    Settle();
    ASSERT_EQ(server.RequestCount(kClaim), 1u);
    const auto sent = Sent<pt::PtStringList>(kClaim);
    // The order of the ids in the request is checked too, not only which ones are sent.
    EXPECT_EQ(std::vector<std::string>(sent.values().begin(), sent.values().end()),
              (std::vector<std::string>{"ach_gacha_10", "ach_normal_1005", "ach_maze_count_3"}));
    EXPECT_EQ(User().gold.value(), gold + 600);
    UIPopup_Reward& popup = *List().RewardPopup();
    ASSERT_TRUE(popup.isOpen);
    ASSERT_EQ(popup.items.size(), 1u);
    EXPECT_EQ(popup.items[0].item.qty, 600) << "one popup of the summed goods";
    for (const char* id : {"ach_gacha_10", "ach_normal_1005", "ach_maze_count_3"})
        EXPECT_TRUE(User().GetAchievementCompleted(id)) << id;
    // The list is read again after the claim: the finished stage step has left it, and the next
    // step of its chain has taken its place.
    const std::vector<std::string> listed = Listed();
    EXPECT_NE(std::find(listed.begin(), listed.end(), "ach_normal_1010"), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "ach_normal_1005"), listed.end());
    EXPECT_FALSE(Dot(Category::General));
    EXPECT_FALSE(ReceiveAllOn());
    EXPECT_TRUE(Dot(Category::Profile)) << "another tab keeps the dot computed at opening";
}

TEST_F(AchievementTest, OneRowClaimsItselfAndARefusalChangesNothing) {
    User().level.value(6);
    Open();
    Settle();
    // The panel opens on another tab, so the profile tab has to be selected before its rows can be
    // found.
    Tab(Category::Profile).mytoggle->SetIsOn(true);
    ASSERT_EQ(Listed().front(), "ach_level_5");

    ExpectError("InvalidRequest");
    // The refused claim comes first. Its row must stay unclaimed and at the top, so that the same
    // row can be claimed again below.
    Refuse(kClaim, pt::InvalidRequest);
    EXPECT_TRUE(Press(Row("ach_level_5").GetGameObject(), "btn_receive"));
    Settle();
    ASSERT_TRUE(DialogReader::IsShowing());
    // Answers the error dialog before the second attempt.
    DialogReader::Answer(true);
    EXPECT_FALSE(User().GetAchievementCompleted("ach_level_5"));
    EXPECT_EQ(Listed().front(), "ach_level_5");

    pt::PtAchievementResult reply;
    reply.set_code(pt::SUCCEED);
    reply.add_reward()->set_diamond(50);
    Answer(kClaim, reply);
    // Calls the handler directly, where the first attempt went through the button.
    Row("ach_level_5").OnButtonReceive();
    Settle();
    // Index 1 is the second request to this address; the refused one was index 0.
    const auto sent = Sent<pt::PtStringList>(kClaim, 1);
    EXPECT_EQ(std::vector<std::string>(sent.values().begin(), sent.values().end()),
              std::vector<std::string>{"ach_level_5"});
    EXPECT_TRUE(User().GetAchievementCompleted("ach_level_5"));
    EXPECT_EQ(Listed().front(), "ach_level_10") << "the chain's next step, 6 of 10";
    // The next step stands at 6 of 10, so nothing in this tab is left to claim and its dot goes
    // out.
    EXPECT_FALSE(Dot(Category::Profile));
}

TEST_F(AchievementTest, AnEmptyTabShowsTheNoticeAndNoReceiveAll) {
    // Completes every story row before opening, so the tab has no further step of a chain to show.
    for (const auto* row : Data().Get_AchievementListWithCategory(Category::Story))
        User().achievementcomplete.push_back(row->Id());
    Open();
    Settle();
    Tab(Category::Story).mytoggle->SetIsOn(true);
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(List().noAchievement->ActiveSelf());
    EXPECT_FALSE(ReceiveAllOn());
    // Switching back shows that the notice follows the selected tab and does not stay on once
    // shown.
    Tab(Category::General).mytoggle->SetIsOn(true);
    EXPECT_FALSE(List().noAchievement->ActiveSelf());
}

// The match is on the whole term and its case: "achievement/tag_sp" gets 4, while
// "Achievement/Tag_Sp" gets 5. Index 4 is both the colour of Tag_Profile and the one for unknown
// terms.
TEST(AchievementColorTest, SixTagTermsHaveTheirColourAndAnyOtherTheFifth) {
    const struct {
        const char* term;
        int index;
    } cases[] = {
        {"Achievement/Tag_Adventure", 0},  {"Achievement/Tag_Character", 1},
        {"Achievement/Tag_Gacha", 2},      {"Achievement/Tag_PlayerLevel", 3},
        {"Achievement/Tag_Profile", 4},    {"Achievement/Tag_Sp", 5},
        {"AchievementTag/ach_level_5", 4}, {"", 4},
        {"achievement/tag_sp", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(Slot_Achievement::ColorIndex(c.term), c.index) << c.term;
}

}  // namespace
}  // namespace plumvale::test
