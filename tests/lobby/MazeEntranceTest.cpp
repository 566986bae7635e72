// The maze entrance in a device time zone of UTC+09:00: the daily reset, the states and their
// looks, the clicks against scripted replies, and whole starts and purchases against the
// development server over loopback.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/dev_server/DevServer.h"
#include "app/dev_server/DevServerHandlers.h"
#include "battle_scene/BattleResultHooks.h"
#include "core/EnDeCrypt.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/LocalPlatformAccount.h"
#include "engine/services/PlatformSdk.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/RectTransform.h"
#include "lobby/IMazePanel.h"
#include "lobby/LobbyHooks.h"
#include "lobby/MazeEnterance.h"
#include "player/DayRule.h"
#include "tests/characters/PartyServerFixture.h"
#include "tests/player/PlayerStateFixture.h"

namespace plumvale::test {
namespace {

constexpr const char* kStartPath = "/api/game/maze/start";
constexpr const char* kLineUpPath = "/api/game/maze/lineup";
// Both the signed-in platform id and the key that Json() needs to turn a stored line-up back into
// text. The line-ups scrambled by hand in the tests must use this id too, or the entrance will not
// read them.
constexpr const char* kUserId = "u-58213";
/// 2026-03-02 00:00 and 12:00 at UTC+09:00.
constexpr std::int64_t kTodayMs = 1772377200000;
// The sum is 1772420400000, local noon, so a few hours of error either way would still fall on the
// same day. The cases that test the day's edge move the record's timestamp and leave the clock
// alone.
constexpr std::int64_t kNowMs = kTodayMs + 12 * 3600 * 1000;

using State = MazeEnterance::MazeState;

/// Stands in for the maze panel: keeps the JSON of every line-up it was opened with.
class RecordingMazePanel final : public engine::Component, public IMazePanel {
public:
    // Grows by one entry at each opening, so its size tells how often the panel opened and its
    // entries tell with what.
    std::vector<std::string> shown;
    void Set(const MazeLineUp& lineup) override { shown.push_back(MazeLineUp::ToJson(lineup)); }
    void Close() override {}
};

/// The entrance and a recording panel in the scene, the player signed in, the trusted clock at
/// `kNowMs`, and the message box.
class MazeEntranceParts {
public:
    // Runs after the base fixture's SetUp. The account and the clock come first because the
    // entrance depends on the user id and on today's date. The entrance has no prefab here, so
    // each reference it reads is wired by hand.
    void Build() {
        auto account = std::make_shared<engine::LocalPlatformAccount>();
        account->SetUserId(kUserId);
        engine::PlatformSdk::SetAccount(account);
        // The clock stands still, so a timestamp taken during a start can be compared with kNowMs
        // exactly.
        DayRule::SetClock([] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(kNowMs)); });
        MessageBox::Instance();
        auto& root = engine::RectTransform::Create("MazeEnterance");
        entrance = &root.GetGameObject().AddComponent<MazeEnterance>();
        // Three different colours, so that a wrong index shows up in the comparison: index 0 is
        // for Ready, 1 for Run, and 2 is shared by AddChance and NoChance.
        entrance->backColors = {engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}, engine::Color{0, 0, 1, 1}};
        entrance->outlineColors = entrance->backColors;
        entrance->image_background = root.GetGameObject().AddComponent<engine::Image>();
        entrance->outline =
            engine::RectTransform::Create("Outline", root).GetGameObject().AddComponent<engine::Image>();
        entrance->text_mazeState =
            engine::RectTransform::Create("State", root).GetGameObject().AddComponent<engine::Text>();
        entrance->text_mazeCount =
            engine::RectTransform::Create("Count", root).GetGameObject().AddComponent<engine::Text>();
        panel = &engine::GameObject::Create("UIPanel_Maze").AddComponent<RecordingMazePanel>();
    }
    // The clock and the platform account are global and would otherwise carry over into the next
    // test.
    void TearDownParts() {
        DayRule::SetClock(nullptr);
        engine::PlatformSdk::ResetForTests();
    }

    // The client's own maze record, created on first use so that a test can fill it without a
    // server reply. Call it afresh rather than keeping the reference, which dangles once mazedata
    // is pointed at another record.
    static pt::PtMazeMeta& Maze() {
        if (UserDataManager::Instance().mazedata == nullptr) {
            UserDataManager::Instance().mazedata = std::make_shared<pt::PtMazeMeta>();
        }
        return *UserDataManager::Instance().mazedata;
    }
    /// Today's record: `chance`, `consumption`, and a floor when `floor` is above 0.
    static void Today(int chance, int consumption, int floor = 0, std::string lineup = {}) {
        pt::PtMazeMeta& maze = Maze();
        // One minute past local midnight counts as today, so Set() and the clicks keep the record
        // instead of resetting it. Tests that want a reset overwrite the timestamp afterwards.
        maze.set_timestamp(kTodayMs + 60 * 1000);
        maze.set_chance(chance);
        maze.set_consumption(consumption);
        // Cleared first because has_stage() is what marks a run in progress. With floor 0 the
        // record has no stage at all, and the lineup argument is ignored.
        maze.clear_stage();
        if (floor > 0) {
            maze.mutable_stage()->set_stage(floor);
            maze.mutable_stage()->set_lineup(std::move(lineup));
        }
    }
    std::string StateText() const { return entrance->text_mazeState->text; }
    /// The remaining-entries text, or "(hidden)".
    std::string CountText() const {
        engine::Text* count = entrance->text_mazeCount.Get();
        return count->GetGameObject().ActiveSelf() ? count->text : "(hidden)";
    }
    // XOR with the same key is its own inverse, so one converter both scrambles and restores. The
    // tests use it in both directions.
    static std::string Json(const std::string& stored) {
        return EnDeCrypt::XORConverter(std::string_view(stored), std::string_view(kUserId));
    }

    // In POSIX notation the sign is reversed, so KST-9 lies nine hours ahead of UTC. As a member
    // it is in force before SetUp runs and until the fixture is destroyed, which covers each day
    // calculation of a test.
    ScopedTimeZone zone{"KST-9"};
    // Both pointers are null until Build() and only borrow: the components belong to their game
    // objects.
    MazeEnterance* entrance = nullptr;
    RecordingMazePanel* panel = nullptr;
};

// Runs the entrance against scripted replies. Each reply has to be queued before the click that
// needs it, and Settle() then lets the exchange finish.
class MazeEntranceTest : public PartyServerTest, protected MazeEntranceParts {
protected:
    void SetUp() override {
        PartyServerTest::SetUp();
        Build();
    }
    void TearDown() override {
        TearDownParts();
        PartyServerTest::TearDown();
    }
    // Queues one successful start reply that puts the player on `floor`. The reply is used once,
    // so a second start request would not find it again.
    void AnswerStart(int floor, bool special = false) {
        pt::PtMazeStartResp reply;
        reply.set_code(pt::SUCCEED);
        reply.mutable_stage()->set_stage(floor);
        reply.mutable_stage()->set_isspecial(special);
        server.ScriptOnce(kStartPath, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    // Queues one reply to a save. Any code other than SUCCEED plays the server refusing the
    // line-up.
    void AnswerLineUp(pt::PtResultCode code = pt::SUCCEED) {
        pt::PtResponse reply;
        reply.set_code(code);
        server.ScriptOnce(kLineUpPath, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    /// The line-up text of the `n`th save.
    std::string Saved(std::size_t n) const {
        pt::PtString sent;
        auto requests = server.Requests(kLineUpPath);
        // ASSERT macros cannot be used in a function that returns a value. The failed expectation
        // is therefore followed by a bounds check, and a missing request gives an empty string
        // instead of a read past the end.
        EXPECT_LT(n, requests.size());
        if (n < requests.size()) {
            EXPECT_TRUE(sent.ParseFromString(requests[n].body));
        }
        return sent.value();
    }
};

TEST_F(MazeEntranceTest, TheDayTurnsAtLocalMidnight) {
    // Checks that zone and clock work together before the cases rely on them. At kNowMs it is
    // 03:00 in UTC, so a day counted in UTC would start nine hours later than kTodayMs.
    ASSERT_EQ(DayRule::TodayStartMs(), kTodayMs);
    struct Case {
        std::int64_t startedAt;
        bool resets;
    };
    // The boundary is exact: one millisecond before midnight is yesterday and resets, midnight
    // itself is already today and does not. A timestamp of 0, as in a record that was never
    // stamped, resets as well.
    for (const Case& c :
         {Case{kTodayMs - 60 * 1000, true}, Case{kTodayMs - 1, true}, Case{kTodayMs, false}, Case{0, true}}) {
        // Each round needs a full 3/3 record with a stage again, because a reset in the round
        // before has reduced it to 1/0 without one.
        Today(3, 3, 2, "kept");
        Maze().set_timestamp(c.startedAt);
        EXPECT_EQ(MazeEnterance::CheckValidate(), c.resets) << c.startedAt;
        EXPECT_EQ(Maze().chance(), c.resets ? 1 : 3);
        EXPECT_EQ(Maze().consumption(), c.resets ? 0 : 3);
        EXPECT_EQ(Maze().has_stage(), !c.resets);
        EXPECT_EQ(Maze().timestamp(), c.startedAt) << "the reset keeps the last start's time";
    }
    // The battle's maze day check is the entrance's once the lobby registers it.
    LobbyHooks::RegisterBattleReturn();
    // Here the reset is reached through the battle's hook instead of the entrance, and the dropped
    // stage proves that the registered check really ran.
    Today(2, 2, 1);
    Maze().set_timestamp(kTodayMs - 1);
    EXPECT_TRUE(BattleResultHooks::MazeValidator().CheckValidate());
    EXPECT_FALSE(Maze().has_stage());
    // The hooks are global, so the registration is taken back before other tests run.
    BattleResultHooks::Reset();
}

TEST_F(MazeEntranceTest, TheStateFollowsTheDaysEntriesAndTheRun) {
    struct Case {
        int chance, consumption, floor;
        State before, after;
        std::string state, count;
    };
    // Each row reads granted, used and floor, then the states before and after. At 2/2 the count
    // shows 1, the one entry still to be bought, since 3/3 offers no more. At 3/3 with floor 2 the
    // stage decides, and the state is Run although no entry is left.
    const std::vector<Case> cases = {
        {1, 0, 0, State::NoChance, State::Ready, Text("UI_Lobby/Maze_Ready"), "(hidden)"},
        {2, 2, 0, State::Ready, State::AddChance, Text("UI_Lobby/Maze_AddChance"),
         engine::Format(Text("UI_Lobby/Dungeon_RemainCount"), 1)},
        {3, 3, 0, State::Ready, State::NoChance, Text("UI_Lobby/Maze_NoChance"), "(hidden)"},
        {3, 3, 2, State::Ready, State::Run, engine::Format(Text("UI_Lobby/Maze_Run"), 2), "(hidden)"},
        // More used than granted matches no state: the last one stands.
        {1, 2, 0, State::NoChance, State::NoChance, Text("UI_Lobby/Maze_NoChance"), "(hidden)"},
        {1, 2, 0, State::Ready, State::Ready, Text("UI_Lobby/Maze_Ready"), "(hidden)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chance) + "/" + std::to_string(c.consumption) + " floor " +
                     std::to_string(c.floor));
        Today(c.chance, c.consumption, c.floor);
        // Starts from a state that differs from the expected one wherever Set() should change it,
        // so a Set() that did nothing would fail those rows. The last two rows keep theirs on
        // purpose.
        entrance->mazeState = c.before;
        entrance->Set();
        EXPECT_EQ(entrance->mazeState, c.after);
        EXPECT_EQ(StateText(), c.state);
        EXPECT_EQ(CountText(), c.count);
        const std::size_t look = c.after == State::Ready ? 0 : c.after == State::Run ? 1 : 2;
        EXPECT_EQ(entrance->image_background->GetColor(), entrance->backColors[look]);
        EXPECT_EQ(entrance->outline->GetColor(), entrance->outlineColors[look]);
    }
    // A chance outside 1 to 3 leaves the entrance exactly as it was.
    Today(2, 2);
    // Puts the entrance into AddChance with a count of 1, a look that neither of the two following
    // records would produce. Anything Set() changed for them would be seen.
    entrance->Set();
    for (int chance : {0, 4}) {
        Today(chance, 0);
        entrance->Set();
        EXPECT_EQ(entrance->mazeState, State::AddChance) << chance;
        EXPECT_EQ(StateText(), Text("UI_Lobby/Maze_AddChance"));
        EXPECT_EQ(CountText(), engine::Format(Text("UI_Lobby/Dungeon_RemainCount"), 1));
    }
    // Yesterday's run is dropped by the first Set of the day.
    Today(3, 3, 2);
    // The stale 3/3 run on floor 2 becomes 1/0 without a stage, which is why the same Set() ends
    // in Ready and not in Run or NoChance.
    Maze().set_timestamp(kTodayMs - 60 * 1000);
    entrance->Set();
    EXPECT_EQ(entrance->mazeState, State::Ready);
    EXPECT_FALSE(Maze().has_stage());
}

TEST_F(MazeEntranceTest, ClicksWithoutARequest) {
    Today(3, 3);
    entrance->Set();
    entrance->OnClickMaze();
    std::optional<Dialog> shown = DialogReader::Read();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, Text("MessageBox/Title_MazeNoChance"));
    EXPECT_EQ(shown->text, Text("MessageBox/Desc_MazeNoChance"));
    // The dialog has to be closed before the next click, which is expected to open the panel and
    // not a message.
    ASSERT_TRUE(DialogReader::Answer(true));

    // A stored line-up opens the panel with it, sending nothing.
    const std::string json =
        R"({"mapId":"MazeMap4","monsters":{"characters":[{"rank":2,"position":7,"id":"mon_golem"}]}})";
    // 1/1 with a stage is a run in progress, and the line-up is scrambled under the signed-in id
    // so that it can be read.
    Today(1, 1, 3, EnDeCrypt::XORConverter(std::string_view(json), std::string_view(kUserId)));
    entrance->Set();
    entrance->OnClickMaze();
    Settle();
    // The comparison is by text, so the JSON above has to list its members in the order ToJson
    // writes them: rank, position, id.
    EXPECT_EQ(panel->shown, std::vector<std::string>{json});
    // Asks for the requests of every path, so it also covers the click that only showed the
    // message.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(MazeEntranceTest, AStartSavesTheDrawnLineUpThenOpensThePanel) {
    Today(1, 0);
    // Makes the record look old, so Set() resets it to 1/0, the values it already had. The reset
    // leaves the timestamp at 0, so only the start can have moved it to kNowMs.
    Maze().set_timestamp(0);
    entrance->Set();
    // One click leads to two requests, the start and then the save sent after its reply. Both
    // answers are therefore queued before the click.
    AnswerStart(1);
    AnswerLineUp();
    entrance->OnClickMaze();
    Settle();
    EXPECT_EQ(Maze().consumption(), 1);
    EXPECT_EQ(Maze().chance(), 1);
    EXPECT_EQ(Maze().timestamp(), kNowMs) << "stamped by the trusted clock";
    ASSERT_EQ(server.Requests(kLineUpPath).size(), 1u);
    ASSERT_EQ(panel->shown.size(), 1u);
    // The same draw must appear in three places: scrambled in the request, scrambled in the
    // client's record, and as plain data in the panel.
    EXPECT_EQ(Json(Saved(0)), panel->shown[0]);
    EXPECT_EQ(Maze().stage().lineup(), Saved(0));
    // The only entry is now used, 1 of 1, but the stage from the reply makes this a run and not an
    // offer to buy.
    EXPECT_EQ(entrance->mazeState, State::Run);
    EXPECT_EQ(StateText(), engine::Format(Text("UI_Lobby/Maze_Run"), 1));
}

TEST_F(MazeEntranceTest, AfterARefusedSaveTheNextClickDrawsAgain) {
    Today(1, 0);
    entrance->Set();
    AnswerStart(1);
    // The start succeeds and only the save is refused, which leaves a run without a line-up.
    AnswerLineUp(pt::InvalidRequest);
    ExpectError("InvalidRequest");
    entrance->OnClickMaze();
    Settle();
    ASSERT_TRUE(DialogReader::IsShowing()) << "the standard alert";
    ASSERT_TRUE(DialogReader::Answer(true));
    EXPECT_TRUE(panel->shown.empty());
    // The empty line-up is what makes the next click draw again. Had the refused draw been kept
    // here, the client would open a line-up the server never stored.
    EXPECT_TRUE(Maze().stage().lineup().empty());
    EXPECT_EQ(entrance->mazeState, State::Run) << "a second start would be refused during the run";

    // Only a save is scripted this time, because the run already exists and the click must not ask
    // for another start.
    AnswerLineUp();
    entrance->OnClickMaze();
    Settle();
    EXPECT_EQ(server.Requests(kStartPath).size(), 1u);
    ASSERT_EQ(server.Requests(kLineUpPath).size(), 2u);
    ASSERT_EQ(panel->shown.size(), 1u);
    // Saved(1) is the second save. The panel must show this draw and not the refused one.
    EXPECT_EQ(Json(Saved(1)), panel->shown[0]);
    EXPECT_EQ(Maze().stage().lineup(), Saved(1));
}

TEST_F(MazeEntranceTest, ALineUpThatDoesNotReadIsDrawnAgain) {
    const std::string json = R"({"mapId":"MazeMap4","monsters":{"characters":[]}})";
    const std::vector<std::string> unreadable = {
        EnDeCrypt::XORConverter(std::string_view(json), std::string_view("u-other")), "\x01garbled"};
    for (const std::string& stored : unreadable) {
        // The first stored text is a valid line-up under another id, the second is no line-up
        // under any key here. Floor 2 has tables, so a new line-up can be drawn for both.
        Today(1, 1, 2, stored);
        entrance->Set();
        // Panel entries and requests are emptied each round, so that index 0 and the counts of 1
        // refer to this round alone.
        panel->shown.clear();
        server.ClearRequests();
        AnswerLineUp();
        entrance->OnClickMaze();
        Settle();
        ASSERT_EQ(server.Requests(kLineUpPath).size(), 1u);
        ASSERT_EQ(panel->shown.size(), 1u);
        EXPECT_EQ(Json(Saved(0)), panel->shown[0]);
        EXPECT_EQ(Maze().stage().lineup(), Saved(0));
    }
}

TEST_F(MazeEntranceTest, AFloorWithoutTablesSavesNothingAndOpensNothing) {
    Today(1, 0);
    entrance->Set();
    // The server accepts the start, but the client's tables have no floor 99, so the failure falls
    // between the start and the save.
    AnswerStart(99);
    ExpectError("no maze stage 99");
    entrance->OnClickMaze();
    Settle();
    // The accepted start still counts: the entry is used and the stage stays at 99, while no save
    // is sent and no panel opens.
    EXPECT_EQ(Maze().consumption(), 1);
    EXPECT_EQ(Maze().stage().stage(), 99);
    EXPECT_TRUE(server.Requests(kLineUpPath).empty());
    EXPECT_TRUE(panel->shown.empty());
}

/// Against the development server over loopback, its clock and the trusted clock at `kNowMs`.
class MazeEntranceServerTest : public PartyTest, protected MazeEntranceParts {
protected:
    static devserver::DevServer::Options Options() {
        devserver::DevServer::Options options;
        options.dataFolder = std::string(PLUMVALE_SOURCE_DIR) + "/data";
        // Client and server each judge the day by their own clock. Both are set to kNowMs so that
        // they agree on which entries are today's.
        options.clockStartMs = kNowMs;
        return options;
    }
    // The order matters: the server has to run before its address is known, the address is needed
    // for the authorization, and Settle() lets that finish before Refetch() asks for the player.
    void SetUp() override {
        PartyTest::SetUp();
        Build();
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        server.Handlers()->Clock().Set(kNowMs);
        ASSERT_TRUE(RestAPIRequest::Instance()->SetServerUrl(server.BaseUrl()));
        RestAPIRequest::Instance()->SetRequestTimeout(5.0);
        RestAPIRequest::Instance()->Req_Authorization(kUserId, "platform-token", [](const pt::PtStringResp&) {});
        Settle();
        Refetch();
    }
    void TearDown() override {
        server.Stop();
        TearDownParts();
        PartyTest::TearDown();
    }
    // Pumps until no request is pending, and fails if that does not happen within the bound. The
    // ASSERT leaves only this helper, so the test itself goes on after a failure.
    void Settle() {
        ASSERT_TRUE(PumpUntil(400, [] { return RestAPIRequest::Instance()->PendingCount() == 0; }));
    }
    /// The whole player state from the server, as the client applies it.
    void Refetch() {
        // Overwrites the client's state with the server's, so whatever a test checks afterwards is
        // what the server really kept.
        RestAPIRequest::Instance()->Req_UserInfo(
            511, [](const pt::PtUserResp& reply) { UserDataManager::Instance().Set_UserData(reply); });
        Settle();
    }
    // Returns a copy of the server's record at this moment, so it has to be called again after
    // each exchange. Comparing it with Maze() shows whether both sides agree.
    pt::PtMazeMeta ServerMaze() { return server.Handlers()->State().Player().gamemeta().maze(); }
    std::int64_t ServerDiamonds() { return server.Handlers()->State().Player().wealth().diamond(); }
    std::int64_t Diamonds() { return User().Get_CurrenyValue(GoodsInfo::GoodsType::Diamond); }

    devserver::DevServer server{Options()};
};

TEST_F(MazeEntranceServerTest, AStartCountsTheEntryAndStoresTheLineUpTheServerKeeps) {
    entrance->Set();
    ASSERT_EQ(entrance->mazeState, State::Ready);
    // A fixed seed makes the drawn line-up the same at each run of the test.
    engine::Random::Seed(5);
    entrance->OnClickMaze();
    Settle();
    EXPECT_EQ(Maze().consumption(), 1);
    EXPECT_EQ(ServerMaze().consumption(), 1);
    ASSERT_EQ(panel->shown.size(), 1u);
    EXPECT_EQ(Json(ServerMaze().stage().lineup()), panel->shown[0]);
    EXPECT_EQ(Maze().stage().lineup(), ServerMaze().stage().lineup());

    // Back on the entrance the stored line-up opens the same floor again.
    Refetch();
    // The record now comes from the server alone, so Run shows that the start was stored there and
    // not just remembered by the client.
    entrance->Set();
    ASSERT_EQ(entrance->mazeState, State::Run);
    entrance->OnClickMaze();
    Settle();
    ASSERT_EQ(panel->shown.size(), 2u);
    // An equal line-up means the stored one was read. A new draw would be expected to differ in
    // map, monsters or cells.
    EXPECT_EQ(panel->shown[1], panel->shown[0]);
}

TEST_F(MazeEntranceServerTest, ALineUpStoredUnderAnotherUserIdIsDrawnAgain) {
    entrance->Set();
    entrance->OnClickMaze();
    Settle();
    ASSERT_EQ(panel->shown.size(), 1u);
    // The same account's text scrambled under another id (a changed platform id).
    const std::string other = EnDeCrypt::XORConverter(std::string_view(panel->shown[0]), std::string_view("u-other"));
    pt::PtString save;
    save.set_value(other);
    // Replaces the stored line-up through the normal save request, and the refetch then brings the
    // unreadable text to the client as a later login would.
    RestAPIRequest::Instance()->Req_MazeLineup(save, [](const pt::PtResponse&) {});
    Settle();
    Refetch();
    ASSERT_EQ(Maze().stage().lineup(), other);
    entrance->Set();
    entrance->OnClickMaze();
    Settle();
    ASSERT_EQ(panel->shown.size(), 2u);
    // The click must also have replaced the text on the server, otherwise each later click would
    // have to draw another line-up.
    EXPECT_NE(ServerMaze().stage().lineup(), other);
    EXPECT_EQ(Json(ServerMaze().stage().lineup()), panel->shown[1]);
}

TEST_F(MazeEntranceServerTest, ABoughtEntryCostsItsDiamondsAndStartsTheRun) {
    entrance->Set();
    entrance->OnClickMaze();
    Settle();
    // Giving up ends the run but does not return the entry. With the stage cleared, 1 of 1 used
    // turns into the offer to buy.
    RestAPIRequest::Instance()->Req_MazeGiveup([](const pt::PtResponse&) { Maze().clear_stage(); });
    Settle();
    entrance->Set();
    ASSERT_EQ(entrance->mazeState, State::AddChance);
    ASSERT_EQ(Diamonds(), 300);

    entrance->OnClickMaze();
    std::optional<Dialog> shown = DialogReader::Read();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, Text("MessageBox/Title_MazeBuyTicket"));
    EXPECT_EQ(shown->text, engine::Format(Text("MessageBox/Desc_MazeBuyTicket"), 2));
    // The box is examined while it is still showing, and the reference is not used once the dialog
    // has been answered.
    const MessageBox::MessageData& box = MessageBox::Instance()->msglist.front();
    EXPECT_EQ(box.type, eMessageBoxType::Wealth);
    EXPECT_EQ(box.goodsType, GoodsInfo::GoodsType::Diamond);
    EXPECT_EQ(box.qty, 200);
    EXPECT_EQ(box.negative_name, Text("SystemText/MsgBox_Cancel"));
    ASSERT_TRUE(DialogReader::Answer(true));
    Settle();
    // One Yes both buys and starts: the purchase raises the chance from 1 to 2 and the start
    // raises the consumption from 1 to 2. The price of 200 leaves 100 of the 300 diamonds on both
    // sides.
    EXPECT_EQ(Maze().chance(), 2);
    EXPECT_EQ(Maze().consumption(), 2);
    EXPECT_EQ(Diamonds(), 100);
    EXPECT_EQ(ServerDiamonds(), 100);
    EXPECT_EQ(ServerMaze().chance(), 2);
    EXPECT_EQ(ServerMaze().consumption(), 2);
    EXPECT_EQ(entrance->mazeState, State::Run);
    // The first opening belongs to the free run, the second to the bought one.
    EXPECT_EQ(panel->shown.size(), 2u);
}

TEST_F(MazeEntranceServerTest, ARefusedOrDeclinedPurchaseTakesNothing) {
    entrance->Set();
    entrance->OnClickMaze();
    Settle();
    RestAPIRequest::Instance()->Req_MazeGiveup([](const pt::PtResponse&) { Maze().clear_stage(); });
    Settle();
    entrance->Set();
    ASSERT_EQ(entrance->mazeState, State::AddChance);

    // No: nothing sent.
    entrance->OnClickMaze();
    // Declining leaves the entrance in AddChance, so the next click offers the purchase again.
    ASSERT_TRUE(DialogReader::Answer(false));
    Settle();
    EXPECT_EQ(ServerMaze().chance(), 1);

    // Too few diamonds on the server: its refusal's alert, nothing changed.
    (void)server.Handlers()->State().Change([](devserver::PlayerState::Draft& draft) {
        draft.Player().mutable_wealth()->set_diamond(150);
        return devserver::Outcome();
    });
    ExpectError("NotEnoughWealth");
    entrance->OnClickMaze();
    ASSERT_TRUE(DialogReader::Answer(true));
    Settle();
    std::optional<Dialog> alert = DialogReader::Read();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text, Text("SystemAlert/NotEnoughWealth"));
    ASSERT_TRUE(DialogReader::Answer(true));
    EXPECT_EQ(Maze().chance(), 1);
    EXPECT_EQ(Diamonds(), 300) << "the client takes nothing";
    EXPECT_EQ(ServerDiamonds(), 150);
    EXPECT_EQ(entrance->mazeState, State::AddChance);
    // The single opening is the free run at the start of the test.
    EXPECT_EQ(panel->shown.size(), 1u);
}

}  // namespace
}  // namespace plumvale::test
