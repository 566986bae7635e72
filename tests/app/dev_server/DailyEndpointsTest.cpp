// The development server's daily rules: attendance sheets, achievement claims and rewarded
// advertisement views, by the server's clock; the views also over loopback with a moved clock.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <string>

#include "protocol/OrderedMap.h"
#include "tests/app/dev_server/DevServerHttpTest.h"
#include "tests/app/dev_server/DevServerRun.h"

namespace plumvale::devserver {
namespace {

// Tests the daily rules at two levels. Most tests call the handlers directly: they put the
// player's stored record into the state a rule needs, set the clock, send the request, then
// compare the reply with the player kept afterwards. The last fixture sends the advertisement
// request over HTTP instead, and moves the clock of the server that answers it. Steps inside a
// test build on each other, because an earlier claim or view stays in the player's record and
// decides how the next one is answered.
std::string Ids(std::initializer_list<const char*> ids) {
    pt::PtStringList list;
    for (const char* id : ids) list.add_values(id);
    return list.SerializeAsString();
}

class DailyEndpointsTest : public DevServerLocalDayRun {
protected:
    pt::PtAttendResult Attend() { return Answer<pt::PtAttendResult>("POST", "/api/game/attend"); }
    pt::PtAdResult View() { return Answer<pt::PtAdResult>("POST", "/api/game/ad/reward"); }
    // Writes the stored record directly, so a test can start at any point of a sheet without
    // claiming its way there. The step is the zero-based index of the last stamped day, so 14
    // means the fifteenth day is done.
    void SetAttendance(std::int64_t timestamp, std::int32_t id, std::int32_t step) {
        Change([&](pt::PtUserResp& player) {
            pt::PtAttendanceMeta& attendance = *player.mutable_checkmeta()->mutable_attendance();
            attendance.set_timestamp(timestamp);
            attendance.set_id(id);
            attendance.set_step(step);
        });
    }
};

TEST_F(DailyEndpointsTest, AttendanceStampsTheNextDayOnceAServerDay) {
    const pt::PtUserResp before = Player();
    pt::PtAttendResult day = Attend();  // the sample's `timestamp` 0: day 0 of sheet 1
    ASSERT_EQ(day.code(), pt::SUCCEED);
    EXPECT_EQ(day.id(), 1);
    EXPECT_EQ(day.count(), 0);
    EXPECT_EQ(day.goods().gold(), 1000);
    EXPECT_EQ(Player().wealth().gold(), before.wealth().gold() + 1000);
    // What is kept is what the next claim is judged by: the moment of this stamp, the sheet, and
    // the same index the reply gave as its count.
    const pt::PtAttendanceMeta kept = Player().checkmeta().attendance();
    EXPECT_EQ(kept.timestamp(), Now());
    EXPECT_EQ(kept.id(), 1);
    EXPECT_EQ(kept.step(), 0);

    // The last second of the same day is still refused, and one second later, at midnight, the
    // next day is granted. The limit follows the calendar day, not 24 hours since the last stamp.
    handlers->Clock().Set(At("2026-03-04T23:59:59"));
    ExpectRefused("POST", "/api/game/attend", "", pt::LimitOver);
    handlers->Clock().Set(At("2026-03-05"));
    day = Attend();
    ASSERT_EQ(day.code(), pt::SUCCEED);
    EXPECT_EQ(day.count(), 1);
    EXPECT_EQ(day.goods().staminapoint(), 20);
    EXPECT_EQ(Player().stamina().amount(), before.stamina().amount() + 20);
}

TEST_F(DailyEndpointsTest, AfterASheetsFifteenthDayTheNextSheetBeginsAndTheLastEnds) {
    const std::int64_t yesterday = At("2026-03-03T08:00:00");
    // Sheet 1 was finished yesterday, so today's claim moves on to sheet 2 and starts again at
    // index 0.
    SetAttendance(yesterday, 1, 14);
    const pt::PtAttendResult next = Attend();
    ASSERT_EQ(next.code(), pt::SUCCEED);
    EXPECT_EQ(next.id(), 2);
    EXPECT_EQ(next.count(), 0);

    // The claim above stamped today, so the record is put back to yesterday or this one would be
    // refused. Step 13 leads to 14, the sheet's final day, whose reward is a character.
    SetAttendance(yesterday, 2, 13);
    const pt::PtAttendResult last = Attend();
    ASSERT_EQ(last.code(), pt::SUCCEED);
    EXPECT_EQ(last.count(), 14);
    ASSERT_EQ(last.goods().characters_size(), 1);
    EXPECT_EQ(last.goods().characters(0), "hero_thistle");

    // No sheet follows the second one, so a finished sheet 2 answers LimitOver even though today
    // has no stamp yet. Sheet id 7 gets InvalidRequest instead, which keeps a bad record apart
    // from a used-up one.
    SetAttendance(yesterday, 2, 14);
    ExpectRefused("POST", "/api/game/attend", "", pt::LimitOver);
    SetAttendance(yesterday, 7, 0);
    ExpectRefused("POST", "/api/game/attend", "", pt::InvalidRequest);
}

TEST_F(DailyEndpointsTest, AnAchievementIsClaimedOnceWhenReachedAfterItsPrecedence) {
    const auto claimed =
        Answer<pt::PtAchievementResult>("POST", "/api/game/achievement/complete", Ids({"ach_own_cinder"}));
    ASSERT_EQ(claimed.code(), pt::SUCCEED);
    ASSERT_EQ(claimed.reward_size(), 1);
    ASSERT_EQ(claimed.reward(0).profiles_size(), 1);
    EXPECT_EQ(claimed.reward(0).profiles(0), "pf_cinder");
    const pt::PtUserResp meta = UserInfo(pt::GameMeta | pt::Inventory);
    ASSERT_EQ(meta.gamemeta().achievements().completed_size(), 1);
    EXPECT_EQ(meta.gamemeta().achievements().completed(0), "ach_own_cinder");
    const auto& profiles = meta.inventory().profiles();
    EXPECT_EQ(std::count(profiles.begin(), profiles.end(), "pf_cinder"), 1) << "granted, and listed once";

    // With the counter at 3, `ach_maze_count_3` can be claimed on its own. The last two cases
    // below can therefore only be refused for the unreached partner or for the repeated id.
    Change([](pt::PtUserResp& player) {
        OrderedMap(player.mutable_gamemeta()->mutable_achievements()->mutable_acc()).Set("MazeClearCount", 3);
    });
    struct Case {
        const char* what;
        std::string ids;
    };
    // The first case relies on the claim made at the start of this test. A list is refused as a
    // whole when one of its ids fails.
    for (const Case& c : {
             Case{"claimed", Ids({"ach_own_cinder"})},
             Case{"unknown", Ids({"ach_nothing"})},
             Case{"none named", Ids({})},
             Case{"level 3 of 5", Ids({"ach_level_5"})},
             Case{"before its precedence", Ids({"ach_level_10"})},
             Case{"affinity 2 of 3", Ids({"ach_affinity_bramble"})},
             Case{"no condition type", Ids({"ach_daily_login"})},
             Case{"one of two not reached", Ids({"ach_maze_count_3", "ach_level_5"})},
             Case{"twice in one claim", Ids({"ach_maze_count_3", "ach_maze_count_3"})},
         }) {
        SCOPED_TRACE(c.what);
        ExpectRefused("POST", "/api/game/achievement/complete", c.ids, pt::InvalidRequest);
    }
}

TEST_F(DailyEndpointsTest, OneClaimTakesAChainInOrderWithEachReward) {
    // Level 10 meets both level conditions, but `ach_level_10` still needs `ach_level_5` completed
    // first. Naming the lower one earlier in the same claim is enough for that.
    Change([](pt::PtUserResp& player) {
        player.mutable_info()->set_level(10);
        OrderedMap(player.mutable_gamemeta()->mutable_achievements()->mutable_acc()).Set("MazeClearCount", 3);
    });
    const pt::PtUserResp before = Player();
    const auto claimed = Answer<pt::PtAchievementResult>("POST", "/api/game/achievement/complete",
                                                         Ids({"ach_level_5", "ach_level_10", "ach_maze_count_3"}));
    ASSERT_EQ(claimed.code(), pt::SUCCEED);
    // Rewards come back one per id, in the order the ids were sent, and are not merged. The
    // player's wealth shows their sum: 50 + 100 = 150 diamonds.
    ASSERT_EQ(claimed.reward_size(), 3);
    EXPECT_EQ(claimed.reward(0).diamond(), 50);
    EXPECT_EQ(claimed.reward(1).diamond(), 100);
    EXPECT_EQ(claimed.reward(2).mazecoin(), 100);
    const pt::PtUserResp after = Player();
    EXPECT_EQ(after.wealth().diamond(), before.wealth().diamond() + 150);
    EXPECT_EQ(after.wealth().mazecoin(), before.wealth().mazecoin() + 100);
    EXPECT_EQ(after.gamemeta().achievements().completed_size(), 3);
}

TEST_F(DailyEndpointsTest, SevenViewsAServerDayEachAfterTheCooldown) {
    const pt::PtUserResp before = Player();
    pt::PtAdResult view = View();
    ASSERT_EQ(view.code(), pt::SUCCEED);
    EXPECT_EQ(view.count(), 1);
    EXPECT_EQ(view.timestamp(), Now());
    EXPECT_EQ(view.goods().gold(), 500);
    EXPECT_EQ(Player().wealth().gold(), before.wealth().gold() + 500);
    EXPECT_EQ(Player().checkmeta().ad().rewardviewcnt(), 1);

    // One millisecond short of the cooldown is still refused.
    handlers->Clock().Set(Now() + 299'999);  // the sample's cooldown is 300 s
    ExpectRefused("POST", "/api/game/ad/reward", "", pt::TimeIsNotOver);
    std::int64_t at = Now();
    for (std::int32_t count = 2; count <= 7; ++count) {
        // Moves the clock at least a full cooldown past the previous view. The loop starts at 2
        // because the first view was made above.
        at += 300'000;
        handlers->Clock().Set(at);
        view = View();
        ASSERT_EQ(view.code(), pt::SUCCEED);
        EXPECT_EQ(view.count(), count);
    }
    EXPECT_EQ(view.goods().diamond(), 20) << "the seventh reward";
    // The counter grows with granted views only: the view refused during the cooldown did not add
    // to it.
    EXPECT_EQ(OrderedMap(Player().gamemeta().achievements().acc()).Find("ShowAdsCount"), 7);
    // An hour later the cooldown is long over, so only the day's limit of seven can refuse this
    // view.
    handlers->Clock().Set(at + 3'600'000);
    ExpectRefused("POST", "/api/game/ad/reward", "", pt::LimitOver);

    // The next day counts from 1, the cooldown since the last view still holds.
    const std::int64_t lastView = At("2026-03-05T23:58:00");
    // Places a full day's last view two minutes before midnight. At 00:01 only 180 s of the 300 s
    // have passed, so the new day alone does not help. At 00:03 exactly 300 s have passed, the
    // view is granted, and it counts as 1, not 8.
    Change([&](pt::PtUserResp& player) {
        player.mutable_checkmeta()->mutable_ad()->set_rewardts(lastView);
        player.mutable_checkmeta()->mutable_ad()->set_rewardviewcnt(7);
    });
    handlers->Clock().Set(At("2026-03-06T00:01:00"));
    ExpectRefused("POST", "/api/game/ad/reward", "", pt::TimeIsNotOver);
    handlers->Clock().Set(lastView + 300'000);
    view = View();
    ASSERT_EQ(view.code(), pt::SUCCEED);
    EXPECT_EQ(view.count(), 1);
}

// Over loopback, as the client would meet it: the eighth view of a day refused, the next day's
// first answered as the first.
class DailyHttpTest : public DevServerHttpTest {
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A request
    // without a response records the failure and returns an empty reply, so the body is not
    // touched.
    pt::PtAdResult View() {
        auto res = http->Post("/api/game/ad/reward", bearer, "", "application/x-protobuf");
        EXPECT_TRUE(res);
        if (!res) return {};
        auto head = ParseMessage<pt::PtResponse>(res->body);
        EXPECT_TRUE(head);
        pt::PtAdResult reply;
        // The common head is read first, and a refusal is passed on as its code alone. The full
        // result is parsed only after success.
        if (head && head->code() != pt::SUCCEED) {
            reply.set_code(head->code());
            return reply;
        }
        return ParseMessage<pt::PtAdResult>(res->body).value_or(reply);
    }
};

TEST_F(DailyHttpTest, SevenViewsThenTheEighthRefusedThenTheNextServerDaysFirst) {
    DevServerClock& clock = server.Handlers()->Clock();
    std::int64_t at = At("2026-03-04T09:00:00");
    // Views are ten minutes apart, well beyond the cooldown, and run from 09:00 to 10:00. The loop
    // leaves `at` at 10:10, so the eighth view is past the cooldown too and can only meet the
    // day's limit.
    for (std::int32_t count = 1; count <= 7; ++count, at += 600'000) {
        clock.Set(at);
        const pt::PtAdResult view = View();
        ASSERT_EQ(view.code(), pt::SUCCEED) << "view " << count;
        EXPECT_EQ(view.count(), count);
    }
    clock.Set(at);
    EXPECT_EQ(View().code(), pt::LimitOver);
    clock.Set(At("2026-03-05T09:00:00"));
    const pt::PtAdResult next = View();
    ASSERT_EQ(next.code(), pt::SUCCEED);
    EXPECT_EQ(next.count(), 1);
    EXPECT_EQ(next.timestamp(), At("2026-03-05T09:00:00"));
}

}  // namespace
}  // namespace plumvale::devserver
