// The game-server client over real HTTP on 127.0.0.1: headers, outcomes, ordering, endpoints.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "protocol/MessageIo.h"
#include "tests/net/RestAPIFixture.h"
#include "tests/support/loopback/RawHttpServer.h"

namespace plumvale::test {
namespace {

// Drives the client over HTTP and checks both ends of a request: what is handed to the transport
// and what the server receives, then which callback, dialog, re-authorization or quit follows from
// the reply. The usual path is to script a reply, call an operation, pump frames with Settle until
// nothing is pending, and read the recorders. Most tests use the typed operations; two call
// Request itself and compare raw bytes. The ticket count is checked in most tests, because a
// request that shows the overlay has to give its ticket back however it ends.
std::string Encode(const google::protobuf::Message& message) { return message.SerializeAsString(); }

// Builds a reply that holds nothing but a result code. The same bytes serve operations with other
// reply types, since those read the code from the same field: Code(102) sent to Req_MailReward
// arrives as a PtGoodsPackageResp with code 102.
std::string Code(int code) {
    pt::PtResponse response;
    response.set_code(static_cast<pt::PtResultCode>(code));
    return Encode(response);
}

// Builds an authorization reply. Code and token are set independently, so a test can pair code 0
// with an empty token, a reply that succeeds by its code and yet holds nothing to store.
std::string TokenReply(const std::string& token, int code = 0) {
    pt::PtStringResp reply;
    reply.set_code(static_cast<pt::PtResultCode>(code));
    reply.set_value(token);
    return Encode(reply);
}

using RestAPIRequestTest = RestAPIFixture;

TEST_F(RestAPIRequestTest, AuthorizationStoresTheTokenForEveryLaterRequest) {
    server.Script("/api/auth/", ScriptedReply::Bytes(TokenReply("server-tok-42")));
    pt::PtUserResp user;
    user.mutable_info()->set_level(7);
    server.Script("/api/game/user/info", ScriptedReply::Bytes(Encode(user)));

    engine::LogCapture log;
    std::vector<engine::HttpRequest> seen;
    // The observer sees a request as the client hands it to the transport, while the server sees
    // what arrived. The exact field list is checked here, because a transport adds headers of its
    // own, such as Host.
    engine::HttpClient::SetRequestObserver([&](const engine::HttpRequest& r) { seen.push_back(r); });
    std::optional<pt::PtUserResp> fetched;
    int authCalls = 0;
    Client().Req_Authorization("player-1", "platform-secret", [&](const pt::PtStringResp& reply) {
        ++authCalls;
        EXPECT_EQ(reply.value(), "server-tok-42");
        // The token is in place before the callback runs.
        Client().Req_UserInfo(511, [&](const pt::PtUserResp& r) { fetched = r; });
    });
    // The ticket is out before a single frame has been pumped, so it is taken inside the call and
    // the overlay does not wait for the network.
    EXPECT_EQ(Tickets(), 1u);
    // Waiting for fetched covers both round trips: the user info request starts inside the
    // authorization callback, so it cannot complete before the authorization has.
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return fetched.has_value(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(authCalls, 1);
    EXPECT_EQ(fetched->info().level(), 7);
    EXPECT_TRUE(Client().HasServerToken());

    // Exactly these fields, in this order.
    using Fields = std::vector<engine::HttpHeaders::Field>;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].headers.Fields(), (Fields{{"Accept", "application/x-protobuf"},
                                                {"Authorization", "toast userId=player-1,token=platform-secret"}}));
    EXPECT_EQ(seen[1].headers.Fields(), (Fields{{"Content-Type", "application/x-protobuf"},
                                                {"Accept", "application/x-protobuf"},
                                                {"Authorization", "Bearer server-tok-42"}}));

    auto auth = server.LastRequest("/api/auth/");
    ASSERT_TRUE(auth.has_value());
    EXPECT_EQ(auth->method, "GET");
    EXPECT_EQ(auth->headers.Get("Authorization"), "toast userId=player-1,token=platform-secret");
    EXPECT_EQ(auth->headers.Get("Accept"), "application/x-protobuf");
    // The authorization differs from the other operations here. The endpoint table further down
    // expects a Content-Type on every row, including the GET rows that have no body.
    EXPECT_FALSE(auth->headers.Has("Content-Type"));
    EXPECT_TRUE(auth->body.empty());

    auto info = server.LastRequest("/api/game/user/info");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->method, "POST");
    EXPECT_EQ(info->headers.Get("Authorization"), "Bearer server-tok-42");
    EXPECT_EQ(info->headers.Get("Content-Type"), "application/x-protobuf");
    EXPECT_EQ(info->headers.Get("Accept"), "application/x-protobuf");
    auto sent = ParseMessage<pt::PtUserReq>(info->body);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->contain(), 511);

    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].first, "ReqUserInfo");
    ASSERT_EQ(analytics->events[0].second.size(), 1u);
    EXPECT_EQ(analytics->events[0].second[0].name, "Flag");
    // std::get throws when the variant holds another alternative, so this also pins the flag to a
    // 64-bit integer and not, say, a string.
    EXPECT_EQ(std::get<std::int64_t>(analytics->events[0].second[0].value), 511);

    // Addresses are logged, tokens never.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Request : " + server.BaseUrl() + "api/auth/"), 1u);
    EXPECT_FALSE(log.Contains("platform-secret"));
    EXPECT_FALSE(log.Contains("server-tok-42"));
    EXPECT_EQ(Tickets(), 0u);
}

TEST_F(RestAPIRequestTest, AuthorizationWithoutCredentialsSendsNothing) {
    const std::vector<std::pair<std::string, std::string>> cases = {{"", "token"}, {"player", ""}, {"", ""}};
    int calls = 0;
    // Id and token are both required. A call that lacks either takes no ticket, sends nothing and
    // leaves the callback alone, so a caller must not wait for the callback to learn of the
    // refusal.
    for (const auto& [id, token] : cases) {
        Client().Req_Authorization(id, token, [&](const pt::PtStringResp&) { ++calls; });
        EXPECT_EQ(Tickets(), 0u);
    }
    // A few frames pass before the counts are read, so that a request or callback that was merely
    // delayed would still show.
    PumpFrames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(RestAPIRequestTest, AuthorizationFailuresKeepTheOldToken) {
    ExpectError("Authorization reply carries no server token");
    ExpectError("TokenExpired");
    // One-time replies are used up in the order they were scripted, one for each authorization
    // below: a good token, an empty token with code 0, then code 22.
    server.ScriptOnce("/api/auth/", ScriptedReply::Bytes(TokenReply("first")));
    server.ScriptOnce("/api/auth/", ScriptedReply::Bytes(TokenReply("")));
    server.ScriptOnce("/api/auth/", ScriptedReply::Bytes(TokenReply("", pt::TokenExpired)));
    server.Script("/api/game/maze/start", ScriptedReply::Bytes(Code(0)));

    std::vector<int> codes;
    auto record = [&](const pt::PtStringResp& r) { codes.push_back(r.code()); };
    Client().Req_Authorization("p", "t", record);
    ASSERT_TRUE(Settle());
    // An empty token is a failure, not a token.
    Client().Req_Authorization("p", "t", record, true, false);
    ASSERT_TRUE(Settle());
    // A 22 on the authorization itself shows the alert instead of re-authorizing again.
    Client().Req_Authorization("p", "t", record);
    ASSERT_TRUE(Settle());
    // Three authorizations but two codes. The first gives 0, the empty token gives Unknown because
    // that call turns the automatic message off, and the 22 ends in the alert, so its callback
    // stays silent.
    EXPECT_EQ(codes, (std::vector<int>{0, pt::Unknown}));
    // Re-authorizing because an authorization was refused could go round for ever, so the
    // refresher must stay untouched.
    EXPECT_EQ(refresher->calls, 0);
    ASSERT_EQ(alerts->entries.size(), 1u);
    EXPECT_EQ(alerts->entries[0].kind, "system");
    EXPECT_EQ(alerts->entries[0].code, pt::TokenExpired);

    // A later request shows which token is stored, since the token itself cannot be read through
    // HasServerToken. The header below has to carry first, which two failed authorizations neither
    // cleared nor replaced.
    Client().Req_MazeStart(nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.LastRequest("/api/game/maze/start")->headers.Get("Authorization"), "Bearer first");
}

TEST_F(RestAPIRequestTest, ATokenThatCannotBeAHeaderIsAFailedAuthorization) {
    ExpectError("server token with a line break");
    server.ScriptOnce("/api/auth/", ScriptedReply::Bytes(TokenReply("first")));
    // Line breaks in the middle, at the end and at the start, as CRLF, LF alone and CR alone. Each
    // one has to be enough for a refusal: inside a header value it would end the Authorization
    // line early, and in the first case the rest would be read as a header of its own.
    for (const char* token : {"bad\r\nX-Injected: 1", "bad\n", "\rbad"}) {
        server.ScriptOnce("/api/auth/", ScriptedReply::Bytes(TokenReply(token)));
    }
    server.Script("/api/game/maze/start", ScriptedReply::Bytes(Code(0)));

    std::vector<int> codes;
    auto record = [&](const pt::PtStringResp& r) { codes.push_back(r.code()); };
    Client().Req_Authorization("p", "t", record);
    ASSERT_TRUE(Settle());
    // Each pass uses up the next scripted token. The automatic message is off so that the failure
    // reaches record as a code and not as a dialog.
    for (int i = 0; i < 3; ++i) {
        Client().Req_Authorization("p", "t", record, true, false);
        ASSERT_TRUE(Settle());
    }
    EXPECT_EQ(codes, (std::vector<int>{0, pt::Unknown, pt::Unknown, pt::Unknown}));

    // The old token stays in use and requests still reach the server.
    std::optional<int> mazeCode;
    Client().Req_MazeStart([&](const pt::PtMazeStartResp& r) { mazeCode = r.code(); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mazeCode, 0);
    EXPECT_EQ(server.LastRequest("/api/game/maze/start")->headers.Get("Authorization"), "Bearer first");
}

// One row per outcome of the send routine and the reply rule, through a typed operation.
struct OutcomeCase {
    const char* name;
    ScriptedReply reply;
    // Passed on as the last argument of Req_MailReward. With true an ordinary failure code becomes
    // a dialog and the callback stays silent; with false the callback gets the code.
    bool autoerrormsg;
    std::optional<int> callbackCode;  // the code the callback sees, or no call
    std::string alertKind;            // "" for no dialog
    int alertCode;
    // Expected calls of the refresher: 1 for the code 22 row and 0 for the others.
    int refreshes;
    // Whether confirming the dialog asks the application to quit. This is so for code 24 and HTTP
    // 418, while the plain alerts for 102 and Unknown just close.
    bool answerQuits;
};

TEST_F(RestAPIRequestTest, EveryOutcomeEndsWithTheTicketBackAndAtMostOneCallback) {
    for (const char* logged : {"NotEnoughWealth", "TokenExpired", "ConnDuplicated", "Unknown", "does not parse as"}) {
        ExpectError(logged);
    }
    pt::PtGoodsPackageResp goods;
    // A value that a failed reply must not show, see the gold check in the loop.
    goods.set_gold(1234);
    // A reply head that reads, with a materials entry (field 31) that does not.
    const std::string badEntry("\xfa\x01\x02\xff\xff", 5);
    const std::string path = "/api/game/mail/open";
    // This test does not release the held reply, so the request can end by its timeout alone.
    ScriptedReply hang = ScriptedReply::Held(Code(0));
    // A code that can be read wins over what surrounds it: 104 reaches the callback from an HTTP
    // 500 and from a reply whose remainder is unreadable. Where no failure code can be read, the
    // result is Unknown, as for an empty 500, garbage or a timeout. A code 0 with an unreadable
    // remainder is Unknown too, since the caller would otherwise take a half-read reply for a
    // success. HTTP 418 brings its own dialog even with the automatic message off, and the
    // callback is not called.
    const std::vector<OutcomeCase> cases = {
        {"code 0", ScriptedReply::Bytes(Encode(goods)), true, 0, "", 0, 0, false},
        {"code 102 alerts", ScriptedReply::Bytes(Code(102)), true, std::nullopt, "system", 102, 0, false},
        {"code 102 to caller", ScriptedReply::Bytes(Code(102)), false, 102, "", 0, 0, false},
        {"code 22", ScriptedReply::Bytes(Code(22)), true, std::nullopt, "", 0, 1, false},
        {"code 24", ScriptedReply::Bytes(Code(24)), true, std::nullopt, "system", 24, 0, true},
        {"http 418", ScriptedReply::Bytes("", 418), false, std::nullopt, "confirm", 0, 0, true},
        {"http 500 empty", ScriptedReply::Bytes("", 500), false, pt::Unknown, "", 0, 0, false},
        {"http 500 empty alerts", ScriptedReply::Bytes("", 500), true, std::nullopt, "system", pt::Unknown, 0, false},
        {"http 500 with code", ScriptedReply::Bytes(Code(104), 500), false, 104, "", 0, 0, false},
        {"garbage", ScriptedReply::Bytes(std::string("\xff\xff\xff\xff", 4)), false, pt::Unknown, "", 0, 0, false},
        {"code 0, unreadable reply", ScriptedReply::Bytes(badEntry), false, pt::Unknown, "", 0, 0, false},
        {"code 104, unreadable reply", ScriptedReply::Bytes(Code(104) + badEntry), false, 104, "", 0, 0, false},
        {"never answers", hang, false, pt::Unknown, "", 0, 0, false},
    };
    // Lowered from the fixture's 5 seconds so that the row with the held reply times out soon,
    // within the frames that Settle pumps.
    Client().SetRequestTimeout(0.3);
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders are shared by all rows, so entries and calls start afresh here. The titles
        // and confirms lists are not cleared, which is why the checks below read their last
        // element and not the first.
        alerts->entries.clear();
        refresher->calls = 0;
        server.Script(path, c.reply);
        engine::LogCapture log;
        int calls = 0;
        std::optional<pt::PtGoodsPackageResp> got;
        pt::PtInt mail;
        mail.set_value(9);
        Client().Req_MailReward(
            mail,
            [&](const pt::PtGoodsPackageResp& r) {
                ++calls;
                got = r;
            },
            true, c.autoerrormsg);
        // Every row passes true for the overlay flag, so a ticket is out right after the call
        // whatever the reply will be.
        EXPECT_EQ(Tickets(), 1u);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Tickets(), 0u);
        EXPECT_LE(calls, 1);
        EXPECT_EQ(calls, c.callbackCode ? 1 : 0);
        if (c.callbackCode && got) {
            EXPECT_EQ(static_cast<int>(got->code()), *c.callbackCode);
            // The callback sees the reply's contents with code 0 alone: 1234 in the first row, and
            // the field's default 0 in each row that delivers a failure.
            EXPECT_EQ(got->gold(), *c.callbackCode == 0 ? 1234 : 0);
        }
        EXPECT_EQ(refresher->calls, c.refreshes);
        if (c.alertKind.empty()) {
            EXPECT_TRUE(alerts->entries.empty());
        } else {
            ASSERT_EQ(alerts->entries.size(), 1u);
            EXPECT_EQ(alerts->entries[0].kind, c.alertKind);
            EXPECT_EQ(alerts->entries[0].code, c.alertCode);
            if (c.alertKind == "confirm") {
                EXPECT_EQ(alerts->entries[0].msgTerm, "SystemAlert/InaccessibleArea");
                EXPECT_EQ(alerts->titles.back(), "SystemAlert/Title");
                EXPECT_EQ(alerts->confirms.back(), "UI_Lobby/Confirm");
            }
            // Showing the dialog must not quit by itself. Without this check a quit that came too
            // early would pass for the result of the answer.
            EXPECT_FALSE(engine::Application::IsQuitRequested());
            alerts->Answer(0, true);
            EXPECT_EQ(engine::Application::IsQuitRequested(), c.answerQuits);
            // The quit request is application-wide state. Left set, it would fail the check before
            // the answer in the next row that shows a dialog.
            engine::Application::ResetState();
        }
    }
    // One request for each row: no outcome, not even the timeout or the expired token, made the
    // client send the operation a second time.
    EXPECT_EQ(server.RequestCount(path), cases.size());
}

TEST_F(RestAPIRequestTest, AReplyCutShortIsCodeThreeNotAShorterReply) {
    ExpectError("Unknown");
    // Two records that read as one reply: the first alone is a valid reply with one of the two
    // roster characters.
    pt::PtUserResp first;
    // Protobuf messages that are joined end to end parse as one message whose repeated fields are
    // appended. A cut between the two records therefore leaves bytes that parse without complaint
    // but hold one character where two were sent, so parsing alone cannot detect the loss.
    first.set_contain(pt::Characters);
    first.mutable_characters()->add_list()->set_id("hero_bramble");
    pt::PtUserResp second;
    second.mutable_characters()->add_list()->set_id("hero_juniper");
    const std::string whole = Encode(first) + Encode(second);
    ASSERT_EQ(ParseMessage<pt::PtUserResp>(whole)->characters().list_size(), 2);

    // A raw server is needed here because the head and the body of the reply must disagree on the
    // length.
    RawHttpServer raw;
    ASSERT_TRUE(raw.Start());
    ASSERT_TRUE(Client().SetServerUrl(raw.BaseUrl()));
    using End = RawHttpServer::Reply::End;
    // The length covers both records while the replies below carry the first alone, so the missing
    // bytes can be told from Content-Length and from nothing in the body.
    const std::string head = "Content-Length: " + std::to_string(whole.size()) + "\r\n\r\n";
    // The connection ends once by an orderly close and once by a reset. The third case has status
    // 418, whose dialog must give way to the transport failure because the reply did not arrive
    // whole.
    for (const auto& [status, end] :
         {std::pair{"200 OK", End::Close}, std::pair{"200 OK", End::Reset}, std::pair{"418 No", End::Close}}) {
        SCOPED_TRACE(status);
        raw.SetReply({std::string("HTTP/1.1 ") + status + "\r\n" + head + Encode(first), end, ""});
        std::vector<pt::PtUserResp> got;
        Client().Req_UserInfo(
            pt::Characters, [&](const pt::PtUserResp& r) { got.push_back(r); }, true, false);
        ASSERT_TRUE(Settle());
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].code(), pt::Unknown);
        // 0 and not 1: the character that did arrive must not be passed on with the failure.
        EXPECT_EQ(got[0].characters().list_size(), 0);
        EXPECT_TRUE(alerts->entries.empty());  // no inaccessible-area dialog for a cut 418 either
    }
    // With the automatic message: the standard alert of code 3.
    Client().Req_UserInfo(pt::Characters, [&](const pt::PtUserResp&) { ADD_FAILURE() << "delivered"; });
    ASSERT_TRUE(Settle());
    ASSERT_EQ(alerts->entries.size(), 1u);
    EXPECT_EQ(alerts->entries[0].code, pt::Unknown);
    EXPECT_EQ(Tickets(), 0u);
}

TEST_F(RestAPIRequestTest, RefusedConnectionIsCodeThree) {
    // Starting and stopping a server gives an address on which nothing listens any more, so the
    // connection is refused without having to guess an unused port.
    LoopbackServer closed;
    ASSERT_TRUE(closed.Start());
    closed.Stop();
    ASSERT_TRUE(Client().SetServerUrl(closed.BaseUrl()));
    std::optional<pt::PtResponse> got;
    // With the automatic message off, the failed connection reaches the callback as a reply with a
    // code, just like a failure the server reported.
    Client().Req_MazeGiveup([&](const pt::PtResponse& r) { got = r; }, true, false);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->code(), pt::Unknown);
    EXPECT_EQ(Tickets(), 0u);
}

class RestAPIWithoutAddressTest : public RestAPIFixture {
protected:
    void SetUp() override {
        // The flag has to be cleared before the base SetUp runs, which reads it. The loopback
        // server is started all the same, so its request count can be checked at the end.
        pointAtServer = false;
        RestAPIFixture::SetUp();
    }
};

TEST_F(RestAPIWithoutAddressTest, NothingLeavesTheClient) {
    ExpectError("No server address");
    engine::LogCapture log;
    std::optional<pt::PtMazeStartResp> got;
    // A missing address takes the ordinary failure route: the callback gets Unknown, one error
    // line is logged and the ticket comes back. A caller needs no separate handling for it.
    Client().Req_MazeStart([&](const pt::PtMazeStartResp& r) { got = r; }, true, false);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->code(), pt::Unknown);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No server address"), 1u);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(Tickets(), 0u);
}

TEST_F(RestAPIRequestTest, AThrowingCallbackIsLoggedAndNotCalledAgain) {
    ExpectError("screen failed");
    server.Script("/api/game/maze/start", ScriptedReply::Bytes(Code(0)));
    engine::LogCapture log;
    int calls = 0;
    // An error raised before the handler ran is delivered to the handler as code 3, as a later
    // test shows. An error raised by the callback itself must not go that way, or the screen that
    // has just failed would be called a second time with a made-up reply.
    Client().Req_MazeStart([&](const pt::PtMazeStartResp&) {
        ++calls;
        throw std::runtime_error("screen failed");
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "screen failed"), 1u);
    EXPECT_TRUE(alerts->entries.empty());
    // The ticket has to come back even though the callback left by an exception; otherwise the
    // overlay would go on blocking input.
    EXPECT_EQ(Tickets(), 0u);
}

TEST_F(RestAPIRequestTest, NoCallbackMeansNoAlertEvenOnFailure) {
    // By default code 102 raises the standard alert. Here the null callback suppresses it, yet the
    // request is still sent and holds its ticket until the reply is in.
    server.Script("/api/game/attend", ScriptedReply::Bytes(Code(102)));
    Client().Req_AttendanceCheck(nullptr);
    EXPECT_EQ(Tickets(), 1u);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.RequestCount("/api/game/attend"), 1u);
    EXPECT_TRUE(alerts->entries.empty());
    EXPECT_EQ(Tickets(), 0u);
}

TEST_F(RestAPIRequestTest, RepliesInReverseOrderReachTheirOwnCallbacks) {
    pt::PtStringResp stage;
    stage.set_value("maze-stage-token");
    pt::PtAttendResult attend;
    attend.set_count(4);
    pt::PtMazeStartResp maze;
    maze.mutable_stage()->set_stage(3);
    // All three replies are held, so the test decides the order in which they arrive and not the
    // network. The requests go out as stage, attend, maze and are answered as maze, attend, stage.
    server.Script("/api/game/maze/stage/start", ScriptedReply::Held(Encode(stage)));
    server.Script("/api/game/attend", ScriptedReply::Held(Encode(attend)));
    server.Script("/api/game/maze/start", ScriptedReply::Held(Encode(maze)));

    std::vector<std::string> order;
    std::string token;
    int count = 0;
    int floor = 0;
    // Each callback reads a value that just its own reply was given: a token, a count of 4 or a
    // floor of 3. A reply handed to the wrong callback would leave one of them at its initial
    // value.
    Client().Req_MazeStageStart([&](const pt::PtStringResp& r) {
        token = r.value();
        order.push_back("stage");
    });
    Client().Req_AttendanceCheck([&](const pt::PtAttendResult& r) {
        count = r.count();
        order.push_back("attend");
    });
    Client().Req_MazeStart([&](const pt::PtMazeStartResp& r) {
        floor = r.stage().stage();
        order.push_back("maze");
    });
    EXPECT_EQ(Tickets(), 3u);
    // Waits until all three requests are at the server together, so that they overlap and are not
    // served one after another.
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return server.HeldCount() == 3; }));

    server.Release("/api/game/maze/start");
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return order.size() == 1; }));
    // Each request owns one ticket, so a single reply lowers the count from 3 to 2 and the overlay
    // stays open for the other two.
    EXPECT_EQ(Tickets(), 2u);
    server.Release("/api/game/attend");
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return order.size() == 2; }));
    server.Release("/api/game/maze/stage/start");
    ASSERT_TRUE(Settle());

    EXPECT_EQ(order, (std::vector<std::string>{"maze", "attend", "stage"}));
    EXPECT_EQ(token, "maze-stage-token");
    EXPECT_EQ(count, 4);
    EXPECT_EQ(floor, 3);
    EXPECT_EQ(Tickets(), 0u);
}

TEST_F(RestAPIRequestTest, DestroyingTheClientDropsRequestsAndReturnsTickets) {
    server.Script("/api/game/maze/start", ScriptedReply::Held(Code(0)));
    int calls = 0;
    Client().Req_MazeStart([&](const pt::PtMazeStartResp&) { ++calls; });
    // The request has to have reached the server before the client is destroyed, so that a running
    // request is dropped and not one that had yet to start.
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return server.HeldCount() == 1; }));
    EXPECT_EQ(Tickets(), 1u);
    engine::Destroy(Client().GetGameObject());
    Step();
    // The overlay would stay up for good if the client took its tickets with it, as nothing else
    // knows them.
    EXPECT_EQ(Tickets(), 0u);
    EXPECT_EQ(engine::HttpClient::InFlight(), 0u);
    // The reply is released after the client is gone, and the frames that follow give a late
    // delivery time to show up in calls. The callback refers to locals of its caller, which may no
    // longer exist in real use.
    server.Release("/api/game/maze/start");
    PumpFrames(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(RestAPIRequestTest, ExpiredTokensShareOneReauthorization) {
    ExpectError("TokenExpired");
    server.Script("/api/game/maze/give_up", ScriptedReply::Bytes(Code(pt::TokenExpired)));
    // While this reply is held the re-authorization counts as running, which gives the further
    // expiries something to join.
    server.Script("/api/auth/", ScriptedReply::Held(TokenReply("renewed")));
    int authReplies = 0;
    // The refresher sends a real authorization through the client, so the client can see it begin
    // and end. A recorder that merely counted would leave nothing to join.
    refresher->send = [&] { Client().Req_Authorization("p", "t", [&](const pt::PtStringResp&) { ++authReplies; }); };
    int calls = 0;
    auto count = [&](const pt::PtResponse&) { ++calls; };
    Client().Req_MazeGiveup(count);
    Client().Req_MazeGiveup(count);
    // The one pending request is the held authorization, so both expired replies have been handled
    // by now and have led to a single re-authorization.
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return server.HeldCount() == 1 && Client().PendingCount() == 1; }));
    // A third expiry while the re-authorization runs joins it.
    Client().Req_MazeGiveup(count);
    ASSERT_TRUE(PumpUntil(
        kFrames, [&] { return server.RequestCount("/api/game/maze/give_up") == 3 && Client().PendingCount() == 1; }));
    EXPECT_EQ(refresher->calls, 1);
    server.Release("/api/auth/");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(authReplies, 1);

    // Once it has ended, a new expiry re-authorizes again.
    server.Script("/api/auth/", ScriptedReply::Bytes(TokenReply("renewed-again")));
    // Whatever marks a re-authorization as running has to be cleared when it ends. Otherwise this
    // fourth expiry would join one that is already over, and the token would not be renewed again.
    Client().Req_MazeGiveup(count);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(refresher->calls, 2);
    // None of the four expired calls reaches its callback. Renewing the token does not repeat them
    // or report them, so a screen has to send its request again itself.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(alerts->entries.empty());
    EXPECT_EQ(Tickets(), 0u);
}

// Every row of the endpoint table: verb, path and whether a request message whose encoding is
// empty still goes out as a (zero-length) body.
TEST_F(RestAPIRequestTest, EndpointTableWithEmptyEncodings) {
    struct Row {
        const char* verb;
        const char* path;
        // Tells apart two cases that look alike on the wire: nullopt means no body at all, an
        // empty string means a body of length zero. The comparison is therefore made on the
        // observed request, while the check on the server's side treats both as empty.
        std::optional<std::string> body;  // what the client hands to the transport
        std::function<void()> send;
    };
    auto& c = Client();
    // A message without any field set encodes to zero bytes. That makes it the case in question,
    // because an empty encoding is easily mistaken for a missing body.
    const pt::PtString text;
    const std::string empty;
    // Req_RechargeSP has two body forms: true sends this message, while false sends no body and
    // not a message holding false.
    pt::PtBool paid;
    paid.set_value(true);
    // Most operations that take a message send its empty encoding as a zero-length body. Four that
    // are given text expect no body instead: Req_MazeLineup, Req_MazeStageClear,
    // Req_CharacterEnhancePiece and Req_ChangeBackground. A change that makes them uniform breaks
    // these rows. The first Req_CharacterInfo row shows that the id is escaped as one path
    // segment: its slashes become %2F and its blank %20, so the dots between them cannot lead to
    // another endpoint.
    const std::vector<Row> rows = {
        {"POST", "api/game/user/info", Encode(pt::PtUserReq()), [&] { c.Req_UserInfo(0, nullptr); }},
        {"PUT", "api/game/user/nick", empty, [&] { c.Req_ChangeNickname(text, nullptr); }},
        {"PUT", "api/game/user/profile", empty, [&] { c.Req_ChangeProfilePicture(text, nullptr); }},
        {"PUT", "api/game/user/represent_character", empty, [&] { c.Req_ChangeRepresentCharacter(text, nullptr); }},
        {"PUT", "api/game/character/preset", empty, [&] { c.Req_ChangePartyPreset(pt::PtSetPreset(), nullptr); }},
        {"POST", "api/game/stage/start", empty, [&] { c.Req_StageStart(pt::PtStage(), nullptr); }},
        {"POST", "api/game/stage/complete", empty, [&] { c.Req_StageComplete(text, nullptr); }},
        {"POST", "api/game/stage/quick_pass", empty, [&] { c.Req_StageQuickPass(pt::PtStageQuickPass(), nullptr); }},
        {"POST", "api/game/shop/buy", empty, [&] { c.Req_BuyItem(pt::PtShopReq(), nullptr); }},
        {"POST", "api/game/shop/sell", empty, [&] { c.Req_SellItem(pt::PtShopReq(), nullptr); }},
        {"POST", "api/game/character/gacha", empty, [&] { c.Req_GachaCharacter(text, nullptr); }},
        {"POST", "api/game/star_candy/gacha", empty, [&] { c.Req_GachaStarcandy(text, nullptr); }},
        {"POST", "api/game/ad/reward", std::nullopt, [&] { c.Req_AdsReward(nullptr); }},
        {"POST", "api/game/ad/gacha", std::nullopt, [&] { c.Req_AdsGacha(nullptr); }},
        {"POST", "api/game/attend", std::nullopt, [&] { c.Req_AttendanceCheck(nullptr); }},
        {"POST", "api/game/mail/open", empty, [&] { c.Req_MailReward(pt::PtInt(), nullptr); }},
        {"POST", "api/game/coupon", empty, [&] { c.Req_CouponReward(text, nullptr); }},
        {"GET", "api/game/character/hero%2F..%2Fauth%20x", std::nullopt,
         [&] { c.Req_CharacterInfo("hero/../auth x", nullptr); }},
        {"GET", "api/game/character/C1001", std::nullopt, [&] { c.Req_CharacterInfo("C1001", nullptr); }},
        {"POST", "api/game/character/skill/enhance", empty,
         [&] { c.Req_CharacterEnhanceSkill(pt::PtEnhanceSkill(), nullptr); }},
        {"POST", "api/game/character/affinity/enhance", empty, [&] { c.Req_CharacterAffinityUpgrade(text, nullptr); }},
        {"POST", "api/game/character/artifact/enhance", empty,
         [&] { c.Req_CharacterEnhanceArtifact(pt::PtEnhanceArtifact(), nullptr); }},
        {"POST", "api/game/character/costume/buy", empty, [&] { c.Req_BuyCostume(pt::PtCostumeReq(), nullptr); }},
        {"POST", "api/game/character/costume/change", empty, [&] { c.Req_ChangeCostume(pt::PtCostumeReq(), nullptr); }},
        {"POST", "api/game/achievement/complete", empty, [&] { c.Req_Achievement(pt::PtStringList(), nullptr); }},
        {"POST", "api/game/sp/recharge", std::nullopt, [&] { c.Req_RechargeSP(false, nullptr); }},
        {"POST", "api/game/sp/recharge", Encode(paid), [&] { c.Req_RechargeSP(true, nullptr); }},
        {"POST", "api/game/user/hidden/reset", std::nullopt, [&] { c.Req_ResetUserData(); }},
        {"POST", "api/game/maze/start", std::nullopt, [&] { c.Req_MazeStart(nullptr); }},
        {"POST", "api/game/maze/give_up", std::nullopt, [&] { c.Req_MazeGiveup(nullptr); }},
        {"POST", "api/game/maze/lineup", std::nullopt, [&] { c.Req_MazeLineup(text, nullptr); }},
        {"POST", "api/game/maze/chance/add", std::nullopt, [&] { c.Req_MazeBuyTicket(nullptr); }},
        {"POST", "api/game/maze/stage/start", std::nullopt, [&] { c.Req_MazeStageStart(nullptr); }},
        {"POST", "api/game/maze/stage/finish", std::nullopt, [&] { c.Req_MazeStageClear(text, nullptr); }},
        {"POST", "api/game/character/piece/enhance", std::nullopt, [&] { c.Req_CharacterEnhancePiece(text, nullptr); }},
        {"POST", "api/game/shop/gacha/reset", std::nullopt, [&] { c.Req_UnprocessedGacha(nullptr); }},
        {"POST", "api/game/user/tutorial/complete", std::nullopt, [&] { c.Req_TutorialComplete(nullptr); }},
        {"PUT", "api/game/user/background", std::nullopt, [&] { c.Req_ChangeBackground(text, nullptr); }},
    };
    // Answers the paths for which nothing is scripted. Code 0 keeps the alerts out of the way, so
    // that the rows test the outgoing request alone.
    server.SetDefault(ScriptedReply::Bytes(Code(0)));
    std::vector<engine::HttpRequest> seen;
    engine::HttpClient::SetRequestObserver([&](const engine::HttpRequest& r) { seen.push_back(r); });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        seen.clear();
        server.ClearRequests();
        row.send();
        // Read before a frame is pumped: the request is handed to the transport within the call
        // itself.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].method, row.verb);
        EXPECT_EQ(seen[0].url, server.BaseUrl() + row.path);
        EXPECT_EQ(seen[0].body, row.body);
        EXPECT_EQ(seen[0].headers.Get("Content-Type"), "application/x-protobuf");
        // No authorization has run in this test, so the stored token is empty and the header ends
        // after the blank. The header is still sent, and it is left to the server to refuse it.
        EXPECT_EQ(seen[0].headers.Get("Authorization"), "Bearer ");
        EXPECT_EQ(seen[0].headers.Fields(),
                  (std::vector<engine::HttpHeaders::Field>{{"Content-Type", "application/x-protobuf"},
                                                           {"Accept", "application/x-protobuf"},
                                                           {"Authorization", "Bearer "}}));
        ASSERT_TRUE(Settle());
        auto wire = server.Requests();
        ASSERT_EQ(wire.size(), 1u);
        EXPECT_EQ(wire[0].method, row.verb);
        EXPECT_EQ(wire[0].body, row.body.value_or(std::string()));
        EXPECT_EQ(wire[0].headers.Get("Content-Type"), "application/x-protobuf");
        EXPECT_EQ(wire[0].headers.Get("Authorization"), "Bearer");  // trailing blank trimmed
    }
    EXPECT_TRUE(alerts->entries.empty());
    EXPECT_EQ(Tickets(), 0u);
}

TEST_F(RestAPIRequestTest, HiddenResetLogsSuccessAndAlwaysAlertsFailure) {
    ExpectError("NotEnoughWealth");
    server.ScriptOnce("/api/game/user/hidden/reset", ScriptedReply::Bytes(Code(0)));
    server.ScriptOnce("/api/game/user/hidden/reset", ScriptedReply::Bytes(Code(102)));
    engine::LogCapture log;
    Client().Req_ResetUserData();
    // Unlike the operations that have an overlay flag, the reset takes no ticket, so input is not
    // blocked while it runs.
    EXPECT_EQ(Tickets(), 0u);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains("초기화 완료"));
    // The second call uses up the second scripted reply, code 102. It raises the alert although
    // the operation has no callback, whereas a null callback given to Req_AttendanceCheck silences
    // the same code.
    Client().Req_ResetUserData();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(alerts->entries.size(), 1u);
    EXPECT_EQ(alerts->entries[0].code, 102);
}

TEST_F(RestAPIRequestTest, ServerAddressMustBeHttpsExceptLoopback) {
    ExpectError("Refused server address");
    // Plain http is accepted for a loopback host alone, and the whole host counts: a name that
    // merely begins with the loopback address is refused. So is a loopback host with a user part
    // in front, and https without a host. The scheme is compared without regard to case, and an
    // accepted address is kept as it was written.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://game.example.com/", true},
        {"HTTPS://game.example.com/", true},
        {"http://127.0.0.1:8080/", true},
        {"http://localhost/", true},
        {"http://[::1]:9000/", true},
        {"http://game.example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://user@127.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& [address, accepted] : cases) {
        SCOPED_TRACE(address);
        // Each row starts from the loopback server's address, so a refused address can be seen to
        // leave the earlier one in use.
        ASSERT_TRUE(Client().SetServerUrl(server.BaseUrl()));
        engine::LogCapture log;
        EXPECT_EQ(Client().SetServerUrl(address), accepted);
        EXPECT_EQ(Client().ServerUrl(), accepted ? address : server.BaseUrl());
        // Counted without a text filter, so a refusal must log exactly one error line of any
        // wording.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), accepted ? 0u : 1u);
    }
}

// Builds the bytes that the client makes up itself when it has no usable reply. They are compared
// byte for byte, so a change to the code, the text or the fields that are set shows up in the
// tests that use them.
std::string ErrorBytes(int code, const std::string& debugMsg) {
    pt::PtError error;
    error.set_code(static_cast<pt::PtResultCode>(code));
    error.set_debugmsg(debugMsg);
    return Encode(error);
}

// The send routine's decision order, seen through the exact bytes it hands on.
TEST_F(RestAPIRequestTest, SendRoutineDecidesInOrderAndHandsOnTheseBytes) {
    struct SendCase {
        const char* name;
        ScriptedReply reply;
        bool loadscreen;
        std::optional<std::string> delivered;  // nothing: the handler is not called
    };
    pt::PtGoodsPackageResp goods;
    goods.set_gold(77);
    const std::string garbage("\xff\xff\xff\xff", 4);
    // The order of the decisions shows in the rows that meet two conditions. A 418 ends in the
    // dialog even when its body holds a code. After that a readable body is passed on unchanged,
    // so 104 survives an HTTP 500. What remains is replaced by Unknown with a text that depends on
    // the body: HTTP 500 when it is empty, Network Error? when it cannot be parsed. An empty body
    // with a success status is no failure, as zero bytes are a valid message with default values.
    const std::vector<SendCase> cases = {
        {"2xx body unchanged", ScriptedReply::Bytes(Encode(goods)), true, Encode(goods)},
        {"2xx empty body", ScriptedReply::Bytes(""), false, std::string()},
        {"2xx unreadable", ScriptedReply::Bytes(garbage), true, ErrorBytes(pt::Unknown, "Network Error?")},
        {"error status with a code", ScriptedReply::Bytes(Code(104), 500), false, Code(104)},
        {"error status, unreadable", ScriptedReply::Bytes(garbage, 503), true,
         ErrorBytes(pt::Unknown, "Network Error?")},
        {"error status, empty", ScriptedReply::Bytes("", 500), true, ErrorBytes(pt::Unknown, "HTTP 500")},
        {"418 empty", ScriptedReply::Bytes("", 418), true, std::nullopt},
        {"418 with a code", ScriptedReply::Bytes(Code(104), 418), false, std::nullopt},
    };
    // No typed operation uses this path. Request is called directly, so the handler gets the bytes
    // before they are turned into a typed reply.
    const std::string address = server.BaseUrl() + "api/test/send";
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.name);
        alerts->entries.clear();
        server.Script("/api/test/send", c.reply);
        engine::LogCapture log;
        std::vector<std::string> handed;
        engine::HttpRequest request;
        request.method = "POST";
        request.url = address;
        Client().Request(
            request, [&](const std::string& bytes) { handed.push_back(bytes); }, c.loadscreen);
        // The ticket follows the loadscreen argument, and the count has to be 0 again afterwards
        // in either case.
        EXPECT_EQ(Tickets(), c.loadscreen ? 1u : 0u);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Tickets(), 0u);
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "Request : " + address), 1u);
        if (c.delivered) {
            ASSERT_EQ(handed.size(), 1u);
            // The whole byte string is compared, so a body that was parsed and encoded again with
            // a difference would be noticed.
            EXPECT_EQ(handed[0], *c.delivered);
            EXPECT_TRUE(alerts->entries.empty());
            continue;
        }
        EXPECT_TRUE(handed.empty());
        ASSERT_EQ(alerts->entries.size(), 1u);
        EXPECT_EQ(alerts->entries[0].kind, "confirm");
        EXPECT_EQ(alerts->entries[0].msgTerm, "SystemAlert/InaccessibleArea");
        EXPECT_EQ(alerts->titles.back(), "SystemAlert/Title");
        EXPECT_EQ(alerts->confirms.back(), "UI_Lobby/Confirm");
        // Whatever the answer, the application quits.
        alerts->Answer(0, false);
        EXPECT_TRUE(engine::Application::IsQuitRequested());
        engine::Application::ResetState();
    }
}

// An error raised before the handler ran still reaches it once, as code 3 with the error text.
TEST_F(RestAPIRequestTest, AnErrorBeforeTheHandlerDeliversCodeThree) {
    // Just the dialog form that the 418 path uses is made to fail. The exception thus arises after
    // the HTTP result is known and before the handler has been called.
    struct ThrowingAlerts : RecordingAlerts {
        void AddConfirmMessage(std::string_view, std::string_view, std::string_view,
                               std::function<void(bool)>) override {
            throw std::runtime_error("dialog unavailable");
        }
    };
    ExpectError("dialog unavailable");
    // Replaces the recorder that the fixture installed, so the alerts member sees nothing of this
    // test.
    RestAPIHooks::SetServerAlerts(std::make_shared<ThrowingAlerts>());
    server.Script("/api/test/send", ScriptedReply::Bytes("", 418));
    std::vector<std::string> handed;
    engine::HttpRequest request;
    request.method = "POST";
    request.url = server.BaseUrl() + "api/test/send";
    Client().Request(
        request, [&](const std::string& bytes) { handed.push_back(bytes); }, true);
    ASSERT_TRUE(Settle());
    // The text comes from the HTTP status, as for any empty error reply. The exception's own text
    // goes to the log, where the expected error above looks for it.
    EXPECT_EQ(handed, (std::vector<std::string>{ErrorBytes(pt::Unknown, "HTTP 418")}));
    EXPECT_EQ(Tickets(), 0u);
}

// Makes a callback for any reply type that has a code, so one vector can collect the results of
// all operations. The vector is captured by reference and has to outlive the request; the test
// below settles each request before it clears or leaves the vector.
template <class Reply>
RestAPIRequest::Callback<Reply> Into(std::vector<int>& codes) {
    return [&codes](const Reply& reply) { codes.push_back(static_cast<int>(reply.code())); };
}

// Every operation with flags: by default it shows the overlay and alerts a failure code; with
// both flags off, no overlay and the code reaches the callback.
TEST_F(RestAPIRequestTest, EveryOperationHonoursItsFlagsAndTheirDefaults) {
    ExpectError("NotEnoughWealth");
    struct Row {
        const char* path;
        // With true the flags are left out of the call, with false both are passed as false.
        std::function<void(bool defaults)> send;
    };
    auto& c = Client();
    std::vector<int> codes;
    const pt::PtString text;
    // Each row chooses between two whole calls, because a default argument takes effect only when
    // the argument is left out. Passing true for both flags would go on working if a default were
    // changed, and the change would go unnoticed. Req_ResetUserData has no row, as it is called
    // without flags and without a callback.
    const std::vector<Row> rows = {
        {"api/auth/",
         [&](bool d) {
             d ? c.Req_Authorization("p", "t", Into<pt::PtStringResp>(codes))
               : c.Req_Authorization("p", "t", Into<pt::PtStringResp>(codes), false, false);
         }},
        {"api/game/user/info",
         [&](bool d) {
             d ? c.Req_UserInfo(511, Into<pt::PtUserResp>(codes))
               : c.Req_UserInfo(511, Into<pt::PtUserResp>(codes), false, false);
         }},
        {"api/game/user/nick",
         [&](bool d) {
             d ? c.Req_ChangeNickname(text, Into<pt::PtResponse>(codes))
               : c.Req_ChangeNickname(text, Into<pt::PtResponse>(codes), false, false);
         }},
        {"api/game/user/profile",
         [&](bool d) {
             d ? c.Req_ChangeProfilePicture(text, Into<pt::PtResponse>(codes))
               : c.Req_ChangeProfilePicture(text, Into<pt::PtResponse>(codes), false, false);
         }},
        {"api/game/user/represent_character",
         [&](bool d) {
             d ? c.Req_ChangeRepresentCharacter(text, Into<pt::PtResponse>(codes))
               : c.Req_ChangeRepresentCharacter(text, Into<pt::PtResponse>(codes), false, false);
         }},
        {"api/game/character/preset",
         [&](bool d) {
             d ? c.Req_ChangePartyPreset(pt::PtSetPreset(), Into<pt::PtResponse>(codes))
               : c.Req_ChangePartyPreset(pt::PtSetPreset(), Into<pt::PtResponse>(codes), false, false);
         }},
        {"api/game/stage/start",
         [&](bool d) {
             d ? c.Req_StageStart(pt::PtStage(), Into<pt::PtStringResp>(codes))
               : c.Req_StageStart(pt::PtStage(), Into<pt::PtStringResp>(codes), false, false);
         }},
        {"api/game/stage/complete",
         [&](bool d) {
             d ? c.Req_StageComplete(text, Into<pt::PtStageClearRewards>(codes))
               : c.Req_StageComplete(text, Into<pt::PtStageClearRewards>(codes), false, false);
         }},
        {"api/game/stage/quick_pass",
         [&](bool d) {
             d ? c.Req_StageQuickPass(pt::PtStageQuickPass(), Into<pt::PtStageQuickPassRewards>(codes))
               : c.Req_StageQuickPass(pt::PtStageQuickPass(), Into<pt::PtStageQuickPassRewards>(codes), false, false);
         }},
        {"api/game/shop/buy",
         [&](bool d) {
             d ? c.Req_BuyItem(pt::PtShopReq(), Into<pt::PtGachaCharacterResult>(codes))
               : c.Req_BuyItem(pt::PtShopReq(), Into<pt::PtGachaCharacterResult>(codes), false, false);
         }},
        {"api/game/shop/sell",
         [&](bool d) {
             d ? c.Req_SellItem(pt::PtShopReq(), Into<pt::PtIntResp>(codes))
               : c.Req_SellItem(pt::PtShopReq(), Into<pt::PtIntResp>(codes), false, false);
         }},
        {"api/game/character/gacha",
         [&](bool d) {
             d ? c.Req_GachaCharacter(text, Into<pt::PtGachaCharacterResult>(codes))
               : c.Req_GachaCharacter(text, Into<pt::PtGachaCharacterResult>(codes), false, false);
         }},
        {"api/game/star_candy/gacha",
         [&](bool d) {
             d ? c.Req_GachaStarcandy(text, Into<pt::PtGachaStarCandyResult>(codes))
               : c.Req_GachaStarcandy(text, Into<pt::PtGachaStarCandyResult>(codes), false, false);
         }},
        {"api/game/ad/reward",
         [&](bool d) {
             d ? c.Req_AdsReward(Into<pt::PtAdResult>(codes))
               : c.Req_AdsReward(Into<pt::PtAdResult>(codes), false, false);
         }},
        {"api/game/ad/gacha",
         [&](bool d) {
             d ? c.Req_AdsGacha(Into<pt::PtGachaCharacterResult>(codes))
               : c.Req_AdsGacha(Into<pt::PtGachaCharacterResult>(codes), false, false);
         }},
        {"api/game/attend",
         [&](bool d) {
             d ? c.Req_AttendanceCheck(Into<pt::PtAttendResult>(codes))
               : c.Req_AttendanceCheck(Into<pt::PtAttendResult>(codes), false, false);
         }},
        {"api/game/mail/open",
         [&](bool d) {
             d ? c.Req_MailReward(pt::PtInt(), Into<pt::PtGoodsPackageResp>(codes))
               : c.Req_MailReward(pt::PtInt(), Into<pt::PtGoodsPackageResp>(codes), false, false);
         }},
        {"api/game/coupon",
         [&](bool d) {
             d ? c.Req_CouponReward(text, Into<pt::PtGoodsPackageResp>(codes))
               : c.Req_CouponReward(text, Into<pt::PtGoodsPackageResp>(codes), false, false);
         }},
        {"api/game/character/C1",
         [&](bool d) {
             d ? c.Req_CharacterInfo("C1", Into<pt::PtUserCharacterResp>(codes))
               : c.Req_CharacterInfo("C1", Into<pt::PtUserCharacterResp>(codes), false, false);
         }},
        {"api/game/character/skill/enhance",
         [&](bool d) {
             d ? c.Req_CharacterEnhanceSkill(pt::PtEnhanceSkill(), Into<pt::PtResponse>(codes))
               : c.Req_CharacterEnhanceSkill(pt::PtEnhanceSkill(), Into<pt::PtResponse>(codes), false, false);
         }},
        {"api/game/character/affinity/enhance",
         [&](bool d) {
             d ? c.Req_CharacterAffinityUpgrade(text, Into<pt::PtResponse>(codes))
               : c.Req_CharacterAffinityUpgrade(text, Into<pt::PtResponse>(codes), false, false);
         }},
        {"api/game/character/artifact/enhance",
         [&](bool d) {
             d ? c.Req_CharacterEnhanceArtifact(pt::PtEnhanceArtifact(), Into<pt::PtBoolResp>(codes))
               : c.Req_CharacterEnhanceArtifact(pt::PtEnhanceArtifact(), Into<pt::PtBoolResp>(codes), false, false);
         }},
        {"api/game/character/costume/buy",
         [&](bool d) {
             d ? c.Req_BuyCostume(pt::PtCostumeReq(), Into<pt::PtResponse>(codes))
               : c.Req_BuyCostume(pt::PtCostumeReq(), Into<pt::PtResponse>(codes), false, false);
         }},
        {"api/game/character/costume/change",
         [&](bool d) {
             d ? c.Req_ChangeCostume(pt::PtCostumeReq(), Into<pt::PtResponse>(codes))
               : c.Req_ChangeCostume(pt::PtCostumeReq(), Into<pt::PtResponse>(codes), false, false);
         }},
        {"api/game/achievement/complete",
         [&](bool d) {
             d ? c.Req_Achievement(pt::PtStringList(), Into<pt::PtAchievementResult>(codes))
               : c.Req_Achievement(pt::PtStringList(), Into<pt::PtAchievementResult>(codes), false, false);
         }},
        {"api/game/sp/recharge",
         [&](bool d) {
             d ? c.Req_RechargeSP(true, Into<pt::PtStaminaResult>(codes))
               : c.Req_RechargeSP(true, Into<pt::PtStaminaResult>(codes), false, false);
         }},
        {"api/game/maze/start",
         [&](bool d) {
             d ? c.Req_MazeStart(Into<pt::PtMazeStartResp>(codes))
               : c.Req_MazeStart(Into<pt::PtMazeStartResp>(codes), false, false);
         }},
        {"api/game/maze/give_up",
         [&](bool d) {
             d ? c.Req_MazeGiveup(Into<pt::PtResponse>(codes))
               : c.Req_MazeGiveup(Into<pt::PtResponse>(codes), false, false);
         }},
        {"api/game/maze/lineup",
         [&](bool d) {
             d ? c.Req_MazeLineup(text, Into<pt::PtResponse>(codes))
               : c.Req_MazeLineup(text, Into<pt::PtResponse>(codes), false, false);
         }},
        {"api/game/maze/chance/add",
         [&](bool d) {
             d ? c.Req_MazeBuyTicket(Into<pt::PtResponse>(codes))
               : c.Req_MazeBuyTicket(Into<pt::PtResponse>(codes), false, false);
         }},
        {"api/game/maze/stage/start",
         [&](bool d) {
             d ? c.Req_MazeStageStart(Into<pt::PtStringResp>(codes))
               : c.Req_MazeStageStart(Into<pt::PtStringResp>(codes), false, false);
         }},
        {"api/game/maze/stage/finish",
         [&](bool d) {
             d ? c.Req_MazeStageClear(text, Into<pt::PtMazeResult>(codes))
               : c.Req_MazeStageClear(text, Into<pt::PtMazeResult>(codes), false, false);
         }},
        {"api/game/character/piece/enhance",
         [&](bool d) {
             d ? c.Req_CharacterEnhancePiece(text, Into<pt::PtResponse>(codes))
               : c.Req_CharacterEnhancePiece(text, Into<pt::PtResponse>(codes), false, false);
         }},
        {"api/game/shop/gacha/reset",
         [&](bool d) {
             d ? c.Req_UnprocessedGacha(Into<pt::PtResponse>(codes))
               : c.Req_UnprocessedGacha(Into<pt::PtResponse>(codes), false, false);
         }},
        {"api/game/user/tutorial/complete",
         [&](bool d) {
             d ? c.Req_TutorialComplete(Into<pt::PtGachaCharacterResult>(codes))
               : c.Req_TutorialComplete(Into<pt::PtGachaCharacterResult>(codes), false, false);
         }},
        {"api/game/user/background",
         [&](bool d) {
             d ? c.Req_ChangeBackground(text, Into<pt::PtResponse>(codes))
               : c.Req_ChangeBackground(text, Into<pt::PtResponse>(codes), false, false);
         }},
    };
    // Code 102 has no handling of its own beyond the standard alert. Code 22 would start a
    // re-authorization and 24 a quit dialog, which would hide whether the flag was honoured.
    server.SetDefault(ScriptedReply::Bytes(Code(pt::NotEnoughWealth)));
    for (const Row& row : rows) {
        for (bool defaults : {true, false}) {
            SCOPED_TRACE(std::string(row.path) + (defaults ? " with defaults" : " with flags off"));
            // What the previous pass recorded is dropped here, since the checks below count from
            // zero for each operation and each setting.
            codes.clear();
            alerts->entries.clear();
            server.ClearRequests();
            row.send(defaults);
            // Read before Settle, while the request still holds its ticket; afterwards the count
            // would be 0 with either setting.
            EXPECT_EQ(Tickets(), defaults ? 1u : 0u);
            ASSERT_TRUE(Settle());
            // The request is counted under the row's own path. The default reply answers other
            // paths just as well, so an operation sent to the wrong endpoint would otherwise pass.
            ASSERT_EQ(server.RequestCount(std::string("/") + row.path), 1u);
            // The code goes one way or the other: to the dialog with an unused callback, or to the
            // callback without a dialog. A caller that turns the automatic message off has to tell
            // the player itself.
            if (defaults) {
                EXPECT_TRUE(codes.empty());
                ASSERT_EQ(alerts->entries.size(), 1u);
                EXPECT_EQ(alerts->entries[0].kind, "system");
                EXPECT_EQ(alerts->entries[0].code, pt::NotEnoughWealth);
            } else {
                EXPECT_EQ(codes, (std::vector<int>{pt::NotEnoughWealth}));
                EXPECT_TRUE(alerts->entries.empty());
            }
        }
    }
    // The authorization row ran twice and both replies carried code 102, so no token may have been
    // stored.
    EXPECT_FALSE(Client().HasServerToken());
    EXPECT_EQ(Tickets(), 0u);
}

}  // namespace
}  // namespace plumvale::test
