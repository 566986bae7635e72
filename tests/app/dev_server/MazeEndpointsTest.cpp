// The development server's maze on loopback: a run's raw replies floor by floor, the tokens it
// refuses, and the client's maze result strategy against it; and through the handlers, the day's
// entries, the line-up, the give-up, the bought entry and the day's reset.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <optional>
#include <string>

#include "app/dev_server/DevServer.h"
#include "app/dev_server/DevServerMaze.h"
#include "battle_scene/MazeResultCallbacks.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "protocol/MessageIo.h"
#include "protocol/Messages.h"
#include "protocol/OrderedMap.h"
#include "tests/app/dev_server/DevServerHttpTest.h"
#include "tests/app/dev_server/DevServerRun.h"
#include "tests/gamedata/tables/SampleDataFixture.h"
#include "tests/support/loopback/PumpUntil.h"

namespace plumvale::devserver {
namespace {

constexpr const char* kProtobufType = "application/x-protobuf";

// Each test here begins inside a run on floor 1, because SetUp uses the day's entry. Requests go
// over HTTP and replies are parsed from their raw bodies, so the tests see the codes as the server
// sends them.
class MazeEndpointsTest : public DevServerHttpTest {
protected:
    void SetUp() override {
        DevServerHttpTest::SetUp();
        auto res = http->Post("/api/game/maze/start", bearer, "", kProtobufType);
        ASSERT_TRUE(res);
        auto started = ParseMessage<pt::PtMazeStartResp>(res->body);
        ASSERT_TRUE(started && started->code() == pt::SUCCEED) << "the day's entry starts the run";
        ASSERT_EQ(started->stage().stage(), 1);
    }

    /// The stage token of a maze stage start, or none when the server refused it.
    std::optional<std::string> Start() {
        // A failed request, an unreadable reply, a refusal and an empty token all come back as no
        // value. A test that needs the refusal's code has to post the request itself.
        auto res = http->Post("/api/game/maze/stage/start", bearer, "", kProtobufType);
        if (!res) return std::nullopt;
        auto reply = ParseMessage<pt::PtStringResp>(res->body);
        if (!reply || reply->code() != pt::SUCCEED || reply->value().empty()) return std::nullopt;
        return reply->value();
    }

    /// The finish reply as `PtMazeResult`; a refusal (a `PtError`) reads as its code alone.
    pt::PtMazeResult Finish(const std::string& token, const httplib::Headers& headers) {
        pt::PtString request;
        request.set_value(token);
        auto res = http->Post("/api/game/maze/stage/finish", headers, request.SerializeAsString(), kProtobufType);
        // EXPECT is used instead of ASSERT because a fatal assertion can only return from a void
        // function. After a failed request the method goes on and returns an empty result, so the
        // body is never read from a missing response.
        EXPECT_TRUE(res);
        pt::PtMazeResult result;
        // The reply is parsed twice. The first pass reads only the common head with the code, as a
        // refusal carries a different message; the body is read as a maze result only once the
        // code is SUCCEED.
        std::optional<pt::PtResponse> head = res ? ParseMessage<pt::PtResponse>(res->body) : std::nullopt;
        EXPECT_TRUE(head);
        if (!head) return result;
        if (head->code() != pt::SUCCEED) {
            result.set_code(head->code());
            return result;
        }
        std::optional<pt::PtMazeResult> reply = ParseMessage<pt::PtMazeResult>(res->body);
        EXPECT_TRUE(reply);
        return reply.value_or(result);
    }
    pt::PtMazeResult Finish(const std::string& token) { return Finish(token, bearer); }

    pt::PtMazeMeta MazeOfUserInfo() {
        pt::PtUserReq request;
        // Asks for the game meta part alone, which is where the maze state sits. If the reply
        // cannot be read, an empty meta is returned and the failure has already been recorded.
        request.set_contain(pt::GameMeta);
        auto res = http->Post("/api/game/user/info", bearer, request.SerializeAsString(), kProtobufType);
        EXPECT_TRUE(res);
        std::optional<pt::PtUserResp> reply = res ? ParseMessage<pt::PtUserResp>(res->body) : std::nullopt;
        EXPECT_TRUE(reply && reply->gamemeta().has_maze());
        return reply ? reply->gamemeta().maze() : pt::PtMazeMeta{};
    }
};

TEST_F(MazeEndpointsTest, TheRunGoesFloorByFloorWithTheTableRowsRewards) {
    // The sample run: floor 1 ordinary, floor 2 special, floor 3 ordinary and the last.
    struct Floor {
        std::int32_t gold;
        std::int64_t mazeCoin;
        bool special;
        std::int64_t specialDiamond;
        std::int64_t specialMazeCoin;
        // The floor the finish reply should name, or 0 when the run ends with this one.
        std::int32_t next;
    };
    const Floor floors[] = {
        {500, 20, false, 0, 0, 2},
        {1000, 40, true, 20, 120, 3},
        {1500, 60, false, 0, 0, 0},
    };
    std::int32_t stage = 1;
    for (const Floor& floor : floors) {
        SCOPED_TRACE("floor " + std::to_string(stage));
        pt::PtMazeMeta meta = MazeOfUserInfo();
        ASSERT_TRUE(meta.has_stage());
        EXPECT_EQ(meta.stage().stage(), stage);
        EXPECT_EQ(meta.stage().isspecial(), floor.special);
        // Both counts stay at 1 on all three floors: the entry is used when the run starts, and
        // going on to the next floor takes no more.
        EXPECT_EQ(meta.chance(), 1);
        EXPECT_EQ(meta.consumption(), 1);

        std::optional<std::string> token = Start();
        ASSERT_TRUE(token);
        pt::PtMazeResult result = Finish(*token);
        EXPECT_EQ(result.code(), pt::SUCCEED);
        EXPECT_EQ(result.reward().gold(), floor.gold);
        EXPECT_EQ(result.reward().mazecoin(), floor.mazeCoin);
        EXPECT_EQ(result.has_special(), floor.special) << "only a special floor carries the extra bundle";
        // Reading a message field that is not set gives its defaults, so the two zeros expected
        // for an ordinary floor hold without a bundle. The has_special check above is what tells a
        // missing bundle from an empty one.
        EXPECT_EQ(result.special().diamond(), floor.specialDiamond);
        EXPECT_EQ(result.special().mazecoin(), floor.specialMazeCoin);
        EXPECT_EQ(result.has_stage(), floor.next != 0);
        if (floor.next != 0) {
            EXPECT_EQ(result.stage().stage(), floor.next);
            // Floor 2 is the only special one, so the flag is expected just when the next floor is
            // 2.
            EXPECT_EQ(result.stage().isspecial(), floor.next == 2);
        }
        // Carries the expected floor into the next pass, where the player state must already show
        // it. After the last floor it becomes 0 and the loop ends.
        stage = floor.next;
    }
    EXPECT_FALSE(MazeOfUserInfo().has_stage()) << "the run is over";
    // Posted directly instead of through Start, which would hide the code of the refusal.
    auto res = http->Post("/api/game/maze/stage/start", bearer, "", kProtobufType);
    ASSERT_TRUE(res);
    auto refused = ParseMessage<pt::PtResponse>(res->body);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), pt::InvalidRequest) << "no floor left to start";
}

TEST_F(MazeEndpointsTest, FinishesWithoutAStartTwiceOrWithAnotherBearerAreRefused) {
    // A token that was never given and an empty one are refused alike, even though a run is going
    // on.
    EXPECT_EQ(Finish("never-given").code(), pt::InvalidData);
    EXPECT_EQ(Finish("").code(), pt::InvalidData);

    // Two starts of the same floor give two different tokens, and the second does not cancel the
    // first: the older one is what finishes the floor further down.
    std::optional<std::string> token = Start();
    std::optional<std::string> retry = Start();  // the defeat panel's retry starts the floor again
    ASSERT_TRUE(token && retry);
    EXPECT_NE(*token, *retry);
    // The token is genuine and only the bearer is wrong. The refusal must not spend it, as the
    // same token has to succeed below.
    EXPECT_EQ(Finish(*token, {{"Authorization", "Bearer wrong"}}).code(), pt::TokenExpired);
    auto res = http->Post("/api/game/maze/stage/start", {{"Authorization", "Bearer wrong"}}, "", kProtobufType);
    ASSERT_TRUE(res);
    EXPECT_EQ(ParseMessage<pt::PtResponse>(res->body)->code(), pt::TokenExpired);
    EXPECT_EQ(MazeOfUserInfo().stage().stage(), 1) << "refusals change nothing";

    pt::PtMazeResult first = Finish(*token);
    EXPECT_EQ(first.code(), pt::SUCCEED);
    EXPECT_EQ(first.stage().stage(), 2);
    EXPECT_EQ(Finish(*token).code(), pt::InvalidData) << "a token finishes once";
    // Were this token still good after the floor was finished, one floor could be reported twice,
    // or a start of floor 1 could complete floor 2.
    EXPECT_EQ(Finish(*retry).code(), pt::InvalidData) << "the floor's other starts are spent with it";
    EXPECT_EQ(MazeOfUserInfo().stage().stage(), 2);

    // A fresh start on floor 2 still works after all the refusals, and its result carries the
    // special bundle.
    pt::PtMazeResult second = Finish(*Start());
    EXPECT_EQ(second.code(), pt::SUCCEED);
    EXPECT_TRUE(second.has_special());
}

// The client's own road: the player state brings the run, each floor starts with the maze stage
// start and is reported by the maze result strategy, which credits what the floor gives.
class MazeClientTest : public test::SampleDataTest {
protected:
    void SetUp() override {
        SampleDataTest::SetUp();
        // The user data is a singleton shared by the whole process, so it is dropped before and
        // after each test to keep amounts from leaking between them.
        UserDataManager::Instance().Destroy();
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        DevServerRequest start;  // the day's entry, so the player state brings a run
        start.method = "POST";
        start.path = "/api/game/maze/start";
        start.headers.emplace("Authorization", "Bearer " + server.ServerToken());
        // The entry goes straight to the server's handlers, since the client is not set up yet. It
        // must come before the player state is requested below, or that state would hold no run
        // and no floor could be played.
        ASSERT_EQ(ParseMessage<pt::PtMazeStartResp>(server.Handlers()->Handle(start).body)->code(), pt::SUCCEED);
        ASSERT_TRUE(RestAPIRequest::Instance()->SetServerUrl(server.BaseUrl()));
        RestAPIRequest::Instance()->SetRequestTimeout(5.0);
        bool loaded = false;
        // The player state is requested from inside the authorization callback, so it goes out
        // only after the login has been answered. Both callbacks write to locals by reference,
        // which holds because SetUp stays in PumpUntil until loaded is set or the wait ends.
        RestAPIRequest::Instance()->Req_Authorization(
            "local-player", "local-access-token", [&](const pt::PtStringResp&) {
                RestAPIRequest::Instance()->Req_UserInfo(pt::All, [&](const pt::PtUserResp& reply) {
                    User().Set_UserData(reply);
                    loaded = true;
                });
            });
        ASSERT_TRUE(test::PumpUntil(400, [&] { return loaded; }));
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the server stops first, then the player data goes, then the
        // base fixture's data.
        server.Stop();
        UserDataManager::Instance().Destroy();
        SampleDataTest::TearDown();
    }

    static UserDataManager& User() { return UserDataManager::Instance(); }

    /// Starts the current floor and reports it won; true once the victory directing was asked.
    bool PlayFloor() {
        // Takes a floor through the client in two waits: first for the stage token, then for the
        // result strategy to ask for its victory step. False means one of the waits ran out. The
        // credited amounts are left to the caller to check.
        std::optional<std::string> token;
        RestAPIRequest::Instance()->Req_MazeStageStart([&](const pt::PtStringResp& reply) { token = reply.value(); });
        if (!test::PumpUntil(400, [&] { return token.has_value(); })) return false;
        StageSettingInfo info;
        info.userPartySetting = {"hero_bramble"};
        // The token is what ties the report to this start; the server refuses a finish with a
        // token it did not give.
        info.stageToken = *token;
        // The local shared pointer keeps the strategy alive while the reply is still on its way.
        // The second argument is a callback that does nothing.
        auto strategy = std::make_shared<MazeResultCallbacks>(info, [](auto, auto) {});
        bool victory = false;
        // The function handed to this callback is dropped, so whatever would follow the victory
        // panel is not run here.
        strategy->OnGameComplete([&](std::function<void()>) { victory = true; });  // no victory panel here
        return test::PumpUntil(400, [&] { return victory; });
    }

    // Port 0 lets the system pick a free port, which is why SetUp asks the server for its base URL
    // only after Start.
    DevServer server{{"127.0.0.1", 0, kData, nullptr}};
};

TEST_F(MazeClientTest, ASpecialFloorCreditsRewardAndSpecialAnOrdinaryOneOnlyReward) {
    ASSERT_NE(User().mazedata, nullptr);
    ASSERT_TRUE(User().mazedata->has_stage());
    EXPECT_EQ(User().mazedata->stage().stage(), 1);
    // The amounts before the first floor. All later checks add to these, so a floor credited twice
    // or skipped would show up in every sum after it.
    const std::int64_t gold = User().gold.value();
    const std::int64_t diamond = User().diamond.value();
    const std::int64_t mazeCoin = User().mazecoin.value();

    ASSERT_TRUE(PlayFloor());  // ordinary
    EXPECT_EQ(User().gold.value(), gold + 500);
    EXPECT_EQ(User().mazecoin.value(), mazeCoin + 20);
    EXPECT_EQ(User().diamond.value(), diamond);
    EXPECT_EQ(User().mazedata->stage().stage(), 2);
    EXPECT_TRUE(User().mazedata->stage().isspecial());

    ASSERT_TRUE(PlayFloor());  // special: its reward and the table row's special reward
    EXPECT_EQ(User().gold.value(), gold + 500 + 1000);
    // Floor 2 brings its own 40 coins and 120 from the special bundle, so together with floor 1
    // the client holds 180 more than at the start.
    EXPECT_EQ(User().mazecoin.value(), mazeCoin + 20 + 40 + 120);
    EXPECT_EQ(User().diamond.value(), diamond + 20);
    EXPECT_EQ(User().mazedata->stage().stage(), 3);
    EXPECT_FALSE(User().mazedata->stage().isspecial());

    ASSERT_TRUE(PlayFloor());  // ordinary and the last
    EXPECT_EQ(User().gold.value(), gold + 500 + 1000 + 1500);
    // The diamonds stay where floor 2 left them, since the last floor is ordinary and has no
    // special bundle.
    EXPECT_EQ(User().diamond.value(), diamond + 20);
    EXPECT_FALSE(User().mazedata->has_stage()) << "the run ended with its last floor";
}

// ---- The day's entries, through the handlers ----

class MazeAreaTest : public DevServerLocalDayRun {
protected:
    pt::PtMazeMeta Maze() const { return Player().gamemeta().maze(); }
    // Puts the player straight into a given maze state without going through the endpoints. The
    // diamonds are overwritten on every call, even when the caller names none; the default of 1000
    // covers several entries at 200. When running is false the floor is cleared, which also ends a
    // run left by an earlier step.
    void SetMaze(std::int64_t timestamp, std::int32_t chance, std::int32_t consumption, bool running,
                 std::int64_t diamonds = 1000) {
        Change([&](pt::PtUserResp& player) {
            pt::PtMazeMeta& maze = *player.mutable_gamemeta()->mutable_maze();
            maze.set_timestamp(timestamp);
            maze.set_chance(chance);
            maze.set_consumption(consumption);
            if (running) {
                maze.mutable_stage()->set_stage(1);
            } else {
                maze.clear_stage();
            }
            player.mutable_wealth()->set_diamond(diamonds);
        });
    }
};

TEST_F(MazeAreaTest, TheDaysEntryStartsARunAtTheFirstFloorAndAGiveUpEndsIt) {
    ASSERT_TRUE(UserInfo(pt::GameMeta).gamemeta().has_maze()) << "a fixture without a maze reads as one never entered";
    auto started = Answer<pt::PtMazeStartResp>("POST", "/api/game/maze/start");
    ASSERT_EQ(started.code(), pt::SUCCEED);
    EXPECT_EQ(started.stage().stage(), 1);
    EXPECT_FALSE(started.stage().isspecial());
    EXPECT_TRUE(started.stage().lineup().empty());
    pt::PtMazeMeta maze = Maze();
    EXPECT_EQ(maze.chance(), 1);
    EXPECT_EQ(maze.consumption(), 1);
    // The start is stamped with the server clock's own time, and the day's reset is judged from
    // that stamp.
    EXPECT_EQ(maze.timestamp(), Now());
    EXPECT_EQ(maze.stage().stage(), 1);

    // The day's only entry is already used at this point, yet the code is InvalidRequest. A run in
    // progress is therefore checked before the entries are counted; once the run is given up
    // below, the same request gives LimitOver.
    ExpectRefused("POST", "/api/game/maze/start", "", pt::InvalidRequest);  // during the run
    EXPECT_EQ(Answer("POST", "/api/game/maze/give_up").code(), pt::SUCCEED);
    EXPECT_FALSE(Maze().has_stage());
    // Giving up needs a run, so a second give-up is refused and not quietly accepted.
    ExpectRefused("POST", "/api/game/maze/give_up", "", pt::InvalidRequest);
    ExpectRefused("POST", "/api/game/maze/start", "", pt::LimitOver);  // the day's one entry is used
    ExpectRefused("POST", "/api/game/maze/stage/start", "", pt::InvalidRequest);
}

TEST_F(MazeAreaTest, TheLineUpIsKeptAsReceivedOnTheRunsFloor) {
    ExpectRefused("POST", "/api/game/maze/lineup", Text("no run"), pt::InvalidRequest);
    ASSERT_EQ(Answer<pt::PtMazeStartResp>("POST", "/api/game/maze/start").code(), pt::SUCCEED);
    // There is a run now, so this refusal comes from the empty text alone.
    ExpectRefused("POST", "/api/game/maze/lineup", "", pt::InvalidRequest);  // no body: an empty text
    // The literal is split because \x7f followed by abc would be read as one long hex escape. The
    // length is passed because of the zero byte inside: 4 bytes, then abc, the zero and z make 9,
    // where a plain C string would stop after 7.
    const std::string scrambled(
        "\x1f\x03{\x7f"
        "abc\0z",
        9);
    EXPECT_EQ(Answer("POST", "/api/game/maze/lineup", Text(scrambled)).code(), pt::SUCCEED);
    // The text must come back byte for byte, including the zero byte and the control characters.
    EXPECT_EQ(UserInfo(pt::GameMeta).gamemeta().maze().stage().lineup(), scrambled);
    EXPECT_EQ(Answer("POST", "/api/game/maze/lineup", Text("again")).code(), pt::SUCCEED) << "a new draw replaces it";
    EXPECT_EQ(Maze().stage().lineup(), "again");
}

TEST_F(MazeAreaTest, ABoughtEntryCosts200DiamondsUpToThreeADay) {
    struct Case {
        const char* what;
        std::int32_t chance;
        std::int64_t diamonds;
        pt::PtResultCode code;
    };
    // The order of the checks shows in the last two cases. With three entries and 1000 diamonds
    // the answer is LimitOver, but with three entries and none it is NotEnoughWealth, so the price
    // is checked before the limit. Exactly 200 diamonds is enough and leaves 0.
    for (const Case c : {Case{"one of one used", 1, 300, pt::SUCCEED}, Case{"two of two used", 2, 200, pt::SUCCEED},
                         Case{"199 diamonds", 1, 199, pt::NotEnoughWealth}, Case{"three a day", 3, 1000, pt::LimitOver},
                         Case{"both short", 3, 0, pt::NotEnoughWealth}}) {
        SCOPED_TRACE(c.what);
        // The entries used are set equal to the entries held, so a start can succeed only through
        // the one just bought. Each case also clears the run that the case before it started.
        SetMaze(Now(), c.chance, c.chance, false, c.diamonds);
        if (c.code != pt::SUCCEED) {
            ExpectRefused("POST", "/api/game/maze/chance/add", "", c.code);
            continue;
        }
        EXPECT_EQ(Answer("POST", "/api/game/maze/chance/add").code(), pt::SUCCEED);
        EXPECT_EQ(Maze().chance(), c.chance + 1);
        EXPECT_EQ(Player().wealth().diamond(), c.diamonds - 200);
        EXPECT_EQ(Answer<pt::PtMazeStartResp>("POST", "/api/game/maze/start").code(), pt::SUCCEED)
            << "the bought entry starts";
        // In the first case the player goes from 1 of 1 used to 2 held by buying, and to 2 of 2
        // used by starting.
        EXPECT_EQ(Maze().consumption(), c.chance + 1);
    }
}

TEST_F(MazeAreaTest, ALaterDayGivesOneEntryAgainAndDropsTheOldRunOnce) {
    // Yesterday's run, all three entries used.
    SetMaze(At("2026-03-03T23:59:59"), 3, 3, true);
    // No token was given for this run, so the finish is refused. The refused request must not use
    // up the new day's entry, which the start right after it needs.
    ExpectRefused("POST", "/api/game/maze/stage/finish", Text("any"), pt::InvalidData);
    auto started = Answer<pt::PtMazeStartResp>("POST", "/api/game/maze/start");
    ASSERT_EQ(started.code(), pt::SUCCEED) << "yesterday's run is dropped";
    // The old 3 of 3 falls back to a single entry, which this start uses at once, giving 1 of 1.
    // Entries bought on an earlier day are not carried over.
    EXPECT_EQ(Maze().chance(), 1);
    EXPECT_EQ(Maze().consumption(), 1);

    // A start stamped at today's 00:00 belongs to today.
    SetMaze(DevServerClock::DayStartMs(Now()), 1, 1, false);
    // If the stamp at midnight counted as the day before, the entries would be reset and this
    // start would succeed.
    ExpectRefused("POST", "/api/game/maze/start", "", pt::LimitOver);

    // An entry bought on a new day before its first start is not reset away by the next request.
    Restart();
    SetMaze(At("2026-03-01T12:00:00"), 3, 3, false, 200);
    // The stamp is from an earlier day, so 3 of 3 first becomes 1 of 0 and the purchase makes it
    // 2. Without that reset the limit of three would refuse the purchase. The 200 diamonds pay for
    // exactly one entry.
    EXPECT_EQ(Answer("POST", "/api/game/maze/chance/add").code(), pt::SUCCEED);
    EXPECT_EQ(Maze().chance(), 2);
    ASSERT_EQ(Answer<pt::PtMazeStartResp>("POST", "/api/game/maze/start").code(), pt::SUCCEED);
    // The start must not reset a second time: that would bring the count back to 1 and lose the
    // entry just paid for. One of the two entries is now used.
    EXPECT_EQ(Maze().chance(), 2);
    EXPECT_EQ(Maze().consumption(), 1);
}

TEST_F(MazeAreaTest, AFinishedFloorCreditsCountsAndBringsTheNextFloorWithoutALineUp) {
    ASSERT_EQ(Answer<pt::PtMazeStartResp>("POST", "/api/game/maze/start").code(), pt::SUCCEED);
    ASSERT_EQ(Answer("POST", "/api/game/maze/lineup", Text("floor 1")).code(), pt::SUCCEED);
    const pt::PtUserResp before = Player();
    auto token = Answer<pt::PtStringResp>("POST", "/api/game/maze/stage/start");
    ASSERT_EQ(token.code(), pt::SUCCEED);
    auto result = Answer<pt::PtMazeResult>("POST", "/api/game/maze/stage/finish", Text(token.value()));
    ASSERT_EQ(result.code(), pt::SUCCEED);
    EXPECT_EQ(result.stage().stage(), 2);
    const pt::PtUserResp after = Player();
    EXPECT_EQ(after.wealth().gold(), before.wealth().gold() + 500);
    EXPECT_EQ(after.wealth().mazecoin(), before.wealth().mazecoin() + 20);
    EXPECT_EQ(after.gamemeta().maze().stage().stage(), 2);
    EXPECT_TRUE(after.gamemeta().maze().stage().isspecial());
    // The line-up saved for floor 1 belongs to that floor only, so floor 2 begins with an empty
    // one.
    EXPECT_TRUE(after.gamemeta().maze().stage().lineup().empty());
    // The count must be exactly 1 after one finished floor, so it also shows that nothing had been
    // counted before.
    EXPECT_EQ(OrderedMap(after.gamemeta().achievements().acc()).Find("MazeClearCount"), 1);

    EXPECT_EQ(Answer("POST", "/api/game/maze/give_up").code(), pt::SUCCEED);
    // With the run given up and the token already spent, the finish answers InvalidData, while a
    // stage start without a run answers InvalidRequest.
    ExpectRefused("POST", "/api/game/maze/stage/finish", Text(token.value()), pt::InvalidData);
}

TEST_F(MazeAreaTest, AFloorsFileThatDoesNotReadStartsNothing) {
    ScratchServerData data;
    Restart("dev_server/player.json", kDefaultSeed, data.path);
    // An empty list, a stage given as text, an array at the top level and JSON that is cut short
    // are all refused alike. The file is rewritten between requests without a restart, so each
    // request must meet the current contents.
    for (const char* floors : {R"({"floors": []})", R"({"floors": [{"stage": "1"}]})", "[1, 2]", "{"}) {
        SCOPED_TRACE(floors);
        data.Write("dev_server/maze.json", floors);
        ExpectRefused("POST", "/api/game/maze/start", "", pt::InternalServerError);
    }
    // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1 and pass for an ordinary first
    // floor, so the reader has to refuse it before narrowing.
    EXPECT_FALSE(ReadMazeFloors(R"({"floors": [{"stage": 4294967297}]})")) << "a stage past 32 bits";
    // Stage numbers may have gaps: 2 and 5 are accepted and kept in file order. A floor without
    // isSpecial reads as ordinary.
    auto floors = ReadMazeFloors(R"({"floors": [{"stage": 2}, {"stage": 5, "isSpecial": true}]})");
    ASSERT_TRUE(floors);
    ASSERT_EQ(floors->size(), 2u);
    EXPECT_FALSE((*floors)[0].isspecial());
    EXPECT_EQ((*floors)[1].stage(), 5);
}

}  // namespace
}  // namespace plumvale::devserver
