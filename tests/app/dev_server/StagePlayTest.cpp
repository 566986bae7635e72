// The development server's stage play on the run's player: the completion's stamina, EXP, level
// and map progress, the sweep, and their refusals leaving the run as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/dev_server/DevServerProgress.h"
#include "protocol/OrderedMap.h"
#include "tests/app/dev_server/DevServerRun.h"

namespace plumvale::devserver {
namespace {

// Checks what clearing and sweeping stages does to the player of a running server: stamina goes
// out, EXP and rewards come in, and the map moves on. A clear is a start that gives a token and a
// completion that spends it, joined by Play; a sweep is one request. The player carries over
// between the requests of a test, so expected numbers add up step by step until Restart or
// RestartWith sets up another run. Where a test needs a certain balance in mid-run, it edits the
// player through State().Change. The level arithmetic is tested on a bare PlayerState, without
// requests.
constexpr std::int64_t kMinute = 60 * 1000;

class StagePlayTest : public DevServerRun {
protected:
    static pt::PtStage Stage(std::int32_t id, pt::PtStageType type = pt::Adv) {
        pt::PtStage stage;
        stage.set_stagetype(type);
        stage.set_id(id);
        return stage;
    }

    std::string StartToken(std::int32_t id, pt::PtStageType type = pt::Adv) {
        return Accepted<pt::PtStringResp>("POST", "/api/game/stage/start", Stage(id, type)).value();
    }

    static pt::PtString Token(const std::string& token) {
        pt::PtString body;
        body.set_value(token);
        return body;
    }

    // Starts and completes in one go. The completion charges the stamina, not the start, so a test
    // that changes the run between the two calls StartToken and sends the completion itself.
    pt::PtStageClearRewards Play(std::int32_t id, pt::PtStageType type = pt::Adv) {
        return Accepted<pt::PtStageClearRewards>("POST", "/api/game/stage/complete", Token(StartToken(id, type)));
    }

    static pt::PtStageQuickPass Sweep(std::int32_t id, std::int32_t repeat) {
        pt::PtStageQuickPass pass;
        pass.set_stagetype(pt::Adv);
        pass.set_id(id);
        pass.set_repeat(repeat);
        return pass;
    }
};

TEST_F(StagePlayTest, ACompletionChargesTheStaminaGrantsTheExpAndMovesTheMapOn) {
    const pt::PtStageClearRewards first = Play(1001);
    EXPECT_TRUE(first.has_firstclearreward());
    EXPECT_EQ(first.exp(), 60) << "dev_server/stage_exp.json";
    pt::PtUserResp player = Player();
    // The player begins with 60 stamina and the stage costs 6. As 60 is already under level 3's
    // cap of 70, chargedat keeps its starting 0; spending sets it only when it takes the bar from
    // full to below the cap.
    EXPECT_EQ(player.stamina().amount(), 60 - 6);
    EXPECT_EQ(player.stamina().chargedat(), 0) << "below the cap already: the recharge clock runs on";
    EXPECT_EQ(player.info().level(), 3);
    EXPECT_EQ(player.info().exp(), 120 + 60);
    EXPECT_EQ(OrderedMap(player.gamemeta().adv()).Find(1), 1001);

    const pt::PtStageClearRewards second = Play(1002);
    // EXP is counted within the level: 180 + 800 = 980, and the 900 that level 3 takes are
    // subtracted, which leaves 80 at level 4.
    EXPECT_EQ(second.exp(), 800);
    player = Player();
    EXPECT_EQ(player.info().level(), 4) << "180 + 800 passes level 3's 900";
    EXPECT_EQ(player.info().exp(), 80);
    EXPECT_EQ(OrderedMap(player.gamemeta().adv()).Find(1), 1002);

    Play(1001);  // an earlier stage again leaves the furthest as it is
    EXPECT_EQ(OrderedMap(Player().gamemeta().adv()).Find(1), 1002);
    Play(2001);  // hard
    Play(3001, pt::Theme);
    player = Player();
    // Adv progress holds one furthest stage per key, normal stages under 1 and hard ones under 2,
    // so 2001 doesn't overwrite 1002. Theme stages have a map of their own.
    EXPECT_EQ(OrderedMap(player.gamemeta().adv()).Find(2), 2001);
    EXPECT_EQ(OrderedMap(player.gamemeta().theme()).Find(1), 3001);
    EXPECT_FALSE(OrderedMap(player.gamemeta().theme()).Contains(2));
}

TEST_F(StagePlayTest, AStageClearedBeforeTheRunGivesNoFirstClearReward) {
    Restart("dev_server/story_player.json");  // normal progress at 1005
    // The furthest stage stands for those before it: with 1005 stored, 1003 counts as cleared
    // although this run never played it, and 1006 is new.
    EXPECT_FALSE(Play(1003).has_firstclearreward());
    EXPECT_TRUE(Play(1006).has_firstclearreward());
    EXPECT_EQ(OrderedMap(Player().gamemeta().adv()).Find(1), 1006);
}

TEST_F(StagePlayTest, SpendingFromAFullBarStartsTheRechargeClock) {
    RestartWith([](pt::PtUserResp& player) {
        // A full bar last charged 90 minutes ago. If the clear kept that old time, the next timed
        // recharge would pay for those 90 minutes, nine points at one per 10 minutes, though the
        // bar had no room for them.
        player.mutable_stamina()->set_amount(70);  // level 3's cap
        player.mutable_stamina()->set_chargedat(kRunClockMs - 90 * kMinute);
    });
    Play(1001);
    EXPECT_EQ(Player().stamina().chargedat(), kRunClockMs) << "no points for the time spent full";
    // The bar stands at 64 now, so the second clear must leave the time alone; setting it again
    // would throw away the 3 minutes already waited.
    handlers->Clock().Advance(3 * kMinute);
    Play(1001);
    EXPECT_EQ(Player().stamina().chargedat(), kRunClockMs) << "already below the cap";
}

TEST_F(StagePlayTest, StartsAndCompletionsWithoutTheStaminaAreRefused) {
    RestartWith([](pt::PtUserResp& player) { player.mutable_stamina()->set_amount(5); });
    ExpectRefused("POST", "/api/game/stage/start", Stage(1001), pt::NotEnoughActionPoint);
    // The stamina is still one short of the cost of 6, yet the answer is InvalidData: the stage is
    // looked up before the stamina is weighed.
    ExpectRefused("POST", "/api/game/stage/start", Stage(999999), pt::InvalidData);

    // Stamina spent between the start and the completion: refused, the token still good.
    RestartWith([](pt::PtUserResp& player) { player.mutable_stamina()->set_amount(8); });
    // 8 is enough for the start, which takes nothing. The draft then takes 4, and the completion
    // finds 4 where it needs 6.
    const std::string token = StartToken(1001);
    ASSERT_TRUE(handlers->State().Change(
        [](PlayerState::Draft& draft) { return draft.Take(GoodsInfo::GoodsType::StaminaPoint, 4); }));
    ExpectRefused("POST", "/api/game/stage/complete", Token(token), pt::NotEnoughActionPoint);
    // Exactly the cost, the least that passes, so the clear ends at 0. An Outcome() without
    // arguments counts as success, and the draft's edit is kept.
    ASSERT_TRUE(handlers->State().Change([](PlayerState::Draft& draft) {
        draft.Player().mutable_stamina()->set_amount(6);
        return Outcome();
    }));
    Accepted<pt::PtStageClearRewards>("POST", "/api/game/stage/complete", Token(token));
    EXPECT_EQ(Player().stamina().amount(), 0);
}

TEST_F(StagePlayTest, ASweepTakesTicketsAndStaminaAndRepeatsTheReward) {
    // A sweep is open only for a stage already cleared, hence this clear; its 700 gold is part of
    // the 15700.
    Play(1001);  // stamina 54, gold 15700, pieces 14
    const pt::PtStageQuickPassRewards reply =
        Accepted<pt::PtStageQuickPassRewards>("POST", "/api/game/stage/quick_pass", Sweep(1001, 2));
    // The reply lists one reward per run rather than a sum: two entries of 200 gold, 400 credited.
    // Costs go by the run as well, 2 x 6 stamina and two of the five tickets.
    ASSERT_EQ(reply.reward_size(), 2);
    EXPECT_EQ(reply.reward(1).gold(), 200);
    EXPECT_EQ(reply.exp(), 0);
    const pt::PtUserResp player = Player();
    EXPECT_EQ(player.wealth().sweepticket(), 3);
    EXPECT_EQ(player.stamina().amount(), 54 - 12);
    EXPECT_EQ(player.wealth().gold(), 15700 + 400);
    EXPECT_EQ(OrderedMap(player.inventory().characterpieces()).Find("hero_bramble"), 14 + 4);
    EXPECT_EQ(player.info().exp(), 120 + 60) << "sweeps gather no EXP";
}

// The checks run in the order cleared stage, count, tickets, stamina. Two rows break two rules at
// once to pin that order: no runs of the uncleared 1002 answers GameStageNotOpen, and six runs
// with five tickets and no stamina answer NotEnoughItem. In the last row two runs cost 12 and 11
// is one short.
TEST_F(StagePlayTest, SweepRefusalsComeInTheirOrder) {
    Play(1001);
    struct Case {
        const char* name;
        std::int32_t id, repeat;
        std::int64_t stamina;
        pt::PtResultCode code;
    };
    const Case cases[] = {
        {"a stage not cleared", 1002, 1, 54, pt::GameStageNotOpen},
        {"not cleared, before the count is looked at", 1002, 0, 54, pt::GameStageNotOpen},
        {"no such stage", 999999, 1, 54, pt::GameStageNotOpen},
        {"no runs", 1001, 0, 54, pt::InvalidRequest},
        {"a negative count", 1001, -3, 54, pt::InvalidRequest},
        {"more runs than tickets, before the stamina", 1001, 6, 0, pt::NotEnoughItem},
        {"less stamina than the runs cost", 1001, 2, 11, pt::NotEnoughActionPoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stamina is set anew for each row, while the tickets stay at five because a refused
        // sweep takes none.
        ASSERT_TRUE(handlers->State().Change([&](PlayerState::Draft& draft) {
            draft.Player().mutable_stamina()->set_amount(c.stamina);
            return Outcome();
        }));
        ExpectRefused("POST", "/api/game/stage/quick_pass", Sweep(c.id, c.repeat), c.code);
    }
}

TEST(DevServerLevelTest, ExpRaisesTheLevelByTheLevelTable) {
    struct Case {
        std::int32_t level;
        std::int64_t exp, gained;
        std::int32_t wantLevel;
        std::int64_t wantExp;
    };
    // Level 3 takes 900 EXP and level 4 takes 1600. So 120 + 779 = 899 stays, 120 + 780 = 900
    // gives level 4 with 0, and 120 + 2380 = 2500 passes both levels in one grant. Level 9 takes
    // 8100, so 8200 leaves 100. At level 10 the EXP just gathers, and INT64_MAX + 5 stops at
    // INT64_MAX instead of overflowing.
    const Case cases[] = {
        {3, 120, 779, 3, 899},
        {3, 120, 780, 4, 0},
        {3, 120, 2380, 5, 0},
        {3, 120, 2381, 5, 1},
        {10, 0, 50000, 10, 50000},
        {9, 8000, 200, 10, 100},
        {10, INT64_MAX, 5, 10, INT64_MAX},
    };
    const auto tables = DevServerTables::Load(std::filesystem::path(PLUMVALE_SOURCE_DIR) / "data");
    ASSERT_TRUE(tables);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.exp) + " + " + std::to_string(c.gained));
        pt::PtUserResp player;
        player.mutable_info()->set_level(c.level);
        player.mutable_info()->set_exp(c.exp);
        // A new state for each row, so no grant carries over into the next. GrantExp works on a
        // draft and therefore runs inside Change.
        PlayerState state(player, 1);
        ASSERT_TRUE(state.Change([&](PlayerState::Draft& draft) {
            GrantExp(draft, *tables, c.gained);
            return Outcome();
        }));
        EXPECT_EQ(state.Player().info().level(), c.wantLevel);
        EXPECT_EQ(state.Player().info().exp(), c.wantExp);
    }
}

TEST_F(StagePlayTest, ADamagedRewardFileRefusesTheCompletionAndChangesNothing) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("stage_play_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data / "dev_server");
    // Valid JSON with text where a number belongs, so the file parses but its value can't be used.
    // The temporary stream closes at the end of the statement, which puts the text on disk before
    // the restart.
    std::ofstream(data / "dev_server/stage_exp.json") << R"({"1001": "lots"})";
    Restart(Data() / "dev_server/player.json", kDefaultSeed, data);
    // The start gets by without the EXP file, so the damage comes to light in the completion.
    const std::string token = StartToken(1001);
    ExpectRefused("POST", "/api/game/stage/complete", Token(token), pt::InternalServerError);
    std::filesystem::remove(data / "dev_server/stage_exp.json");  // without the file: no EXP
    // The same token completes without a restart, so the failed try didn't spend it, and the file
    // is looked for at the completion rather than remembered from the server's start.
    EXPECT_EQ(Accepted<pt::PtStageClearRewards>("POST", "/api/game/stage/complete", Token(token)).exp(), 0);
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace plumvale::devserver
