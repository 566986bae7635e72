// The daily attendance popup against the loopback game server, with the trusted clock held at
// fixed local moments: the daily decision, the check-in and its sheet, the event page's sheet,
// and replies that name days the sheet has no cell for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "lobby/IAttendanceCheck.h"
#include "shop/AttendancyEventPanel.h"
#include "shop/UIPopup_AttendanceCheck.h"
#include "startup/ImageNotice.h"
#include "tests/shop/PlayerServicesFixture.h"
#include "ui/PanelButtonDirecting.h"

namespace plumvale::test {
namespace {

constexpr const char* kAttend = "/api/game/attend";
constexpr const char* kPopup = "GUI/Prefabs/Attendance/UIPopup_AttendanceCheck.prefab";

/// Counts the replays of the lobby buttons' animation.
class CountingDirecting final : public PanelButtonDirecting {
public:
    int plays = 0;
    // Counts the call and runs no animation, so a test can tell exactly when the popup hands back
    // to the lobby.
    void PlayDirecting() override { ++plays; }
};

class AttendanceTest : public PlayerServicesTest {
protected:
    void SetUp() override {
        PlayerServicesTest::SetUp();
        popup = &Make<UIPopup_AttendanceCheck>(kPopup);
        // The popup is made from its own template, so the notice and the lobby animation it leads
        // to are created here and connected by hand.
        popup->imagenotice = &engine::GameObject::Create("ImageNotice").AddComponent<ImageNotice>();
        directing = &engine::GameObject::Create("LobbyDirecting").AddComponent<CountingDirecting>();
        popup->lobbyDirecting = directing;
    }

    // id names the sheet and step is the zero-based index of the last day stamped, so step 3 means
    // four days are done. timestamp is the last check-in in milliseconds.
    void SetAttendance(std::int32_t id, std::int32_t step, std::int64_t timestamp) {
        User().attendancedata.id = id;
        User().attendancedata.step = step;
        User().attendancedata.timestamp = timestamp;
    }
    // count is a zero-based day index: 0 is the cell that reads "Day 1". The reply carries no time
    // of its own.
    static pt::PtAttendResult Stamped(std::int32_t id, std::int32_t count, std::int64_t gold) {
        pt::PtAttendResult reply;
        reply.set_code(pt::SUCCEED);
        reply.set_id(id);
        reply.set_count(count);
        reply.mutable_goods()->set_gold(gold);
        return reply;
    }
    DailyRewardItem& Cell(int index) { return *popup->content->items.at(static_cast<std::size_t>(index)); }
    // Full alpha means stamped and zero means blank; anything between is a stamp still landing.
    float Stamp(int index) { return Cell(index).image_check->Alpha(); }
    UIPopup_Reward& RewardPopup() { return *popup->content->popup_reward; }
    /// The goods the reward popup lists, as "<type> <qty>".
    std::vector<std::string> RewardShown() {
        std::vector<std::string> shown;
        for (const auto& entry : RewardPopup().items) {
            // The type is printed as its number, so gold, which is 0, reads "0 1000".
            shown.push_back(std::to_string(static_cast<int>(entry.item.type)) + " " + std::to_string(entry.item.qty));
        }
        return shown;
    }

    UIPopup_AttendanceCheck* popup = nullptr;
    CountingDirecting* directing = nullptr;
};

struct NothingDue {
    // Used as the test's name suffix, which GoogleTest limits to letters, digits and underscores.
    const char* name;
    std::int32_t id;
    std::int32_t step;
    /// The last check-in, in seconds from today's local midnight.
    int sinceMidnight;
};

class AttendanceNothingDueTest : public AttendanceTest, public ::testing::WithParamInterface<NothingDue> {};

TEST_P(AttendanceNothingDueTest, SendsNothingAndOpensTheNotice) {
    const NothingDue& c = GetParam();
    // Offsets can be negative: -16 * 3600 is 08:00 yesterday, while 10 * 3600 - 1 is 09:59:59
    // today.
    SetAttendance(c.id, c.step, LocalMs(2026, 3, 4) + std::int64_t{c.sinceMidnight} * 1000);
    popup->Set();
    // Gives a request time to go out, so that the zero count below means something.
    PumpFrames(3);
    EXPECT_EQ(server.RequestCount(kAttend), 0u);
    EXPECT_TRUE(ImageNotice::first());
    EXPECT_FALSE(popup->IsOpen());
}

// Midnight itself already belongs to today. The third case was stamped yesterday, yet the last
// sheet's final day, index 14 of 15 cells, leaves nothing more to claim.
INSTANTIATE_TEST_SUITE_P(Cases, AttendanceNothingDueTest,
                         ::testing::Values(NothingDue{"CheckedInAtTodaysMidnight", 1, 3, 0},
                                           NothingDue{"CheckedInLaterToday", 1, 3, 10 * 3600 - 1},
                                           NothingDue{"LastSheetsLastDayStampedYesterday", 2, 14, -16 * 3600}),
                         [](const ::testing::TestParamInfo<NothingDue>& info) { return std::string(info.param.name); });

TEST_F(AttendanceTest, AnyMomentOfYesterdayAsksAndARefusalChangesNothingSoTheNextStartAsksAgain) {
    ExpectError("LimitOver");
    // Yesterday's first moment, noon and last second, then 0 for a player with no check-in on
    // record: a check-in is due for each of them.
    const std::int64_t moments[] = {LocalMs(2026, 3, 3), LocalMs(2026, 3, 3, 12), LocalMs(2026, 3, 3, 23, 59, 59), 0};
    const std::int64_t gold = User().gold.value();
    std::size_t asked = 0;
    for (std::int64_t moment : moments) {
        SCOPED_TRACE(moment);
        SetAttendance(1, 3, moment);
        Refuse(kAttend, pt::LimitOver);
        popup->Set();
        Settle();
        // The server's count is cumulative, so it must grow by exactly one per pass.
        EXPECT_EQ(server.RequestCount(kAttend), ++asked);
        ASSERT_TRUE(DialogReader::IsShowing());
        DialogReader::Answer("Button_Confirm");
        // Step and timestamp stay as they were, which is what leaves the day due when Set() runs
        // again.
        EXPECT_EQ(User().attendancedata.step, 3);
        EXPECT_EQ(User().attendancedata.timestamp, moment);
        EXPECT_EQ(User().gold.value(), gold);
        EXPECT_FALSE(popup->IsOpen());
    }
}

TEST_F(AttendanceTest, TheStampedDayLandsThenItsRewardWhoseCloseClosesTheSheetIntoTheNotice) {
    // Sheet 1 is complete, with its last index stamped yesterday, so the reply can move the player
    // on to the first day of sheet 2.
    SetAttendance(1, 14, LocalMs(2026, 3, 3, 21));
    const std::int64_t gold = User().gold.value();
    Answer(kAttend, Stamped(2, 0, 1000));
    // As the lobby's entry finds and asks it.
    IAttendanceCheck* check = engine::Engine::Current().FindObjectOfType<IAttendanceCheck>(true);
    // Makes sure the search by interface found this popup; otherwise the call below would act on
    // another object.
    ASSERT_EQ(check, static_cast<IAttendanceCheck*>(popup));
    check->Set();
    Settle();
    EXPECT_EQ(User().attendancedata.id, 2);
    EXPECT_EQ(User().attendancedata.step, 0);
    // The client stores today's local midnight, not the moment of the check-in. That is enough to
    // tell today from yesterday.
    EXPECT_EQ(User().attendancedata.timestamp, LocalMs(2026, 3, 4));
    // The gold is credited when the reply arrives, before the stamp or the reward popup appears,
    // so closing early could not lose it.
    EXPECT_EQ(User().gold.value(), gold + 1000);
    EXPECT_FALSE(ImageNotice::first());
    EXPECT_EQ(Shown(Cell(0).text_day), "Day 1");
    EXPECT_EQ(Shown(Cell(6).item->txt_qty), "x 500");  // gold 500 and diamonds 50: the first item
    EXPECT_EQ(Cell(10).item->item.value_or(GoodsInfo::Item()).id, "hero_sorrel");  // sheet 2's pieces
    // Index 0 is left out because its stamp is still landing; the other fourteen must be blank on
    // a new sheet.
    for (int day = 1; day < 15; ++day) EXPECT_EQ(Stamp(day), 0.0f) << "day index " << day;

    // The two steps bracket the landing: not finished at 1.4 seconds, finished by 1.6. The reward
    // popup must wait for it.
    StepFor(1.4);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_LT(Stamp(0), 1.0f);
    EXPECT_FALSE(RewardPopup().isOpen);
    StepFor(0.2);
    EXPECT_EQ(Stamp(0), 1.0f);
    ASSERT_TRUE(RewardPopup().isOpen);
    EXPECT_EQ(RewardShown(), std::vector<std::string>{"0 1000"});  // sheet 2's day 1: gold 1,000
    EXPECT_EQ(directing->plays, 0);

    // Closing the reward replays the lobby animation and brings the notice in the same call, while
    // the sheet itself needs a moment to close.
    RewardPopup().Close();
    EXPECT_EQ(directing->plays, 1);
    EXPECT_TRUE(ImageNotice::first());
    StepFor(0.3);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(User().gold.value(), gold + 1000) << "the reward popup credits nothing";
}

TEST_F(AttendanceTest, ADayWithoutACellOpensTheRepliesRewardAtOnceSoTheSheetStillCloses) {
    // The cells are 0 to 14, so 15 is the first index past the end, 99 lies far beyond it and -1
    // comes before the start.
    for (std::int32_t count : {15, 99, -1}) {
        SCOPED_TRACE(count);
        SetAttendance(1, 3, LocalMs(2026, 3, 3, 8));
        // The counter lasts for the whole test and is reset so that each pass expects a single
        // replay.
        directing->plays = 0;
        Answer(kAttend, Stamped(1, count, 250));
        popup->Set();
        Settle();
        EXPECT_EQ(User().attendancedata.step, count);
        // No time has been stepped since the reply: with no stamp to land, the reward opens
        // straight away. The sheet closes from that popup, so without it the sheet would stay
        // open.
        ASSERT_TRUE(RewardPopup().isOpen);
        EXPECT_EQ(RewardShown(), std::vector<std::string>{"0 250"});
        for (int day = 0; day < 15; ++day) {
            // Days before count are drawn as stamped: 15 and 99 fill the whole sheet and -1 leaves
            // it blank.
            EXPECT_EQ(Stamp(day), count > day ? 1.0f : 0.0f) << "day index " << day;
        }
        RewardPopup().Close();
        EXPECT_EQ(directing->plays, 1);
        StepFor(0.3);
        EXPECT_FALSE(popup->IsOpen());
    }
    EXPECT_TRUE(Logs().Contains("no day cell for day index 99"));
}

TEST_F(AttendanceTest, RewardsBeyondTheCellsFillOnlyTheCellsThereAre) {
    const GameDataManager& data = Data();
    std::vector<const GoodsInfo::GoodsData*> rewards = data.Get_AttendancyInfoById(1)->Get_RewardList();
    // Three extra entries make 18 rewards for 15 cells. The braces copy the pointers before the
    // vector grows, so reallocation cannot disturb them.
    rewards.insert(rewards.end(), {rewards[0], rewards[1], rewards[2]});
    AttendancyContent& sheet = *popup->content;
    // 17 is the last index of the longer list, so both the list and the day run past the cells.
    // The result is false, and no reward popup follows.
    EXPECT_FALSE(sheet.SetItems(rewards, 17, false));
    for (int day = 0; day < 15; ++day) EXPECT_EQ(Stamp(day), 1.0f) << "day index " << day;
    EXPECT_EQ(Shown(Cell(14).text_day), "Day 15");
    EXPECT_TRUE(Logs().Contains("18 rewards for 15 day cells"));
    EXPECT_FALSE(RewardPopup().isOpen);
}

TEST_F(AttendanceTest, AReplyWithoutGoodsChangesNothing) {
    SetAttendance(1, 3, LocalMs(2026, 3, 3, 8));
    pt::PtAttendResult reply;
    // The code says success but no goods are set. That alone must not move the step to 4 or stamp
    // the day, so the check-in stays due.
    reply.set_code(pt::SUCCEED);
    reply.set_id(1);
    reply.set_count(4);
    Answer(kAttend, reply);
    popup->Set();
    Settle();
    EXPECT_EQ(User().attendancedata.step, 3);
    EXPECT_EQ(User().attendancedata.timestamp, LocalMs(2026, 3, 3, 8));
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(Logs().Contains("no reward"));
}

}  // namespace
}  // namespace plumvale::test
