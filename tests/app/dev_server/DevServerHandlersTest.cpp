// The development server's handlers without a socket: the checks every area shares (server
// token, body, size), what is not served, and the run's options.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/dev_server/DevServerHandlers.h"
#include "protocol/MessageIo.h"
#include "protocol/Messages.h"

namespace plumvale::devserver {
namespace {

// Sends requests straight to the handlers and checks the rules that hold across the areas. Most
// tests build a request that carries the run's own token unless told otherwise, then look at the
// HTTP status and at the result code inside the protobuf body, which are separate things. Where a
// refusal must leave no trace, a snapshot taken beforehand is compared with the state afterwards.
// The last tests create runs from a scratch folder, to show what the options decide and which bad
// data stops a run from starting.
const std::filesystem::path kData = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "data";

class DevServerHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        handlers = DevServerHandlers::Create({kData}, nullptr, &error);
        ASSERT_TRUE(handlers) << error;
    }

    // Leaving `authorization` out gives the valid token. An empty string is a value of its own and
    // is sent as an empty header, which the token test relies on.
    DevServerRequest Request(std::string method, std::string path, std::string body = {},
                             std::optional<std::string> authorization = std::nullopt) const {
        DevServerRequest request;
        request.method = std::move(method);
        request.path = std::move(path);
        request.body = std::move(body);
        request.headers.emplace("authorization", authorization.value_or("Bearer " + handlers->ServerToken()));
        return request;
    }

    /// The result code of a protobuf reply; none for any other reply.
    static std::optional<pt::PtResultCode> Code(const DevServerReply& reply) {
        // Protobuf bytes carry no mark of their type, so another kind of body could parse by
        // chance. The content type is therefore checked first.
        if (reply.contentType != kProtobuf) return std::nullopt;
        auto head = ParseMessage<pt::PtResponse>(reply.body);
        return head ? std::optional(head->code()) : std::nullopt;
    }

    /// A path that `pattern` matches.
    static std::string PathOf(const std::string& pattern) {
        std::string path;
        std::size_t start = 0;
        while (start < pattern.size()) {
            // Each segment keeps its leading slash, and the search starts one past it. Searching
            // from `start` would find that same slash again and the loop would never advance. For
            // example, "/content/{...}" splits into "/content" and "/{...}", which gives
            // "/content/x/y".
            std::size_t end = pattern.find('/', start + 1);
            std::string segment = pattern.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (segment == "/{}") segment = "/x";
            if (segment == "/{...}") segment = "/x/y";
            path += segment;
            start = end == std::string::npos ? pattern.size() : end;
        }
        return path;
    }

    std::unique_ptr<DevServerHandlers> handlers;
};

TEST_F(DevServerHandlersTest, EveryGameRouteWantsTheServerTokenAndARefusalChangesNothing) {
    const PlayerState::Snapshot before = handlers->State().Save();
    int gameRoutes = 0;
    for (const auto& route : handlers->Routes()) {
        if (!route.game) continue;
        ++gameRoutes;
        // A wrong token, an empty header, and the scheme with nothing after it.
        for (const char* bearer : {"Bearer wrong", "", "Bearer "}) {
            const DevServerReply reply = handlers->Handle(Request(route.method, PathOf(route.pattern), {}, bearer));
            SCOPED_TRACE(route.method + " " + route.pattern + " with \"" + bearer + "\"");
            // A refused token is still HTTP 200. The refusal is in the result code of the body.
            EXPECT_EQ(reply.status, 200);
            EXPECT_EQ(Code(reply), pt::TokenExpired);
        }
        EXPECT_TRUE(handlers->State().Save() == before) << route.pattern;
    }
    // Without this the test would pass on an empty route list, having checked nothing.
    EXPECT_GE(gameRoutes, 5);
}

TEST_F(DevServerHandlersTest, UnreadableBodiesAreInvalidDataAndChangeNothing) {
    const PlayerState::Snapshot before = handlers->State().Save();
    // Field 1 as a length-delimited record whose length runs past the end.
    const std::string unreadable = "\x0a\x7f";
    // The bytes announce 127 bytes of content with none following, so parsing fails whatever
    // message the route expects.
    for (const char* path :
         {"/api/game/user/info", "/api/game/stage/start", "/api/game/stage/complete", "/api/game/maze/stage/finish",
          "/api/game/maze/lineup", "/api/game/character/gacha", "/api/game/star_candy/gacha", "/api/game/shop/buy",
          "/api/game/shop/sell", "/api/game/mail/open", "/api/game/coupon", "/api/game/achievement/complete"}) {
        const DevServerReply reply = handlers->Handle(Request("POST", path, unreadable));
        EXPECT_EQ(reply.status, 200) << path;
        EXPECT_EQ(Code(reply), pt::InvalidData) << path;
    }
    // One comparison after the loop covers all the paths, since a change made by an earlier
    // request would still show here.
    EXPECT_TRUE(handlers->State().Save() == before);
    // An empty body is the request at its defaults: user info with `contain` 0.
    auto empty = ParseMessage<pt::PtUserResp>(handlers->Handle(Request("POST", "/api/game/user/info")).body);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->code(), pt::SUCCEED);
    EXPECT_EQ(empty->contain(), 0);
    EXPECT_FALSE(empty->has_info());
}

TEST_F(DevServerHandlersTest, BodiesOverOneMebibyteAre413) {
    DevServerReply over = handlers->Handle(Request("POST", "/api/game/user/info", std::string(kMaxBodyBytes + 1, 'x')));
    EXPECT_EQ(over.status, 413);
    EXPECT_EQ(Code(over), pt::InvalidData);
    over = handlers->Handle(Request("POST", "/no/such/route", std::string(kMaxBodyBytes + 1, 'x')));
    EXPECT_EQ(over.status, 413) << "before any route is looked at";
    // A body of exactly the cap passes the size check and reaches the route, hence status 200. It
    // is then refused as unreadable, because a run of 0xff bytes never ends the first field's tag.
    const DevServerReply atCap =
        handlers->Handle(Request("POST", "/api/game/user/info", std::string(kMaxBodyBytes, '\xff')));
    EXPECT_EQ(atCap.status, 200);
    EXPECT_EQ(Code(atCap), pt::InvalidData);
}

TEST_F(DevServerHandlersTest, WhatNoRouteServesIs404WithItsPath) {
    struct Case {
        const char* method;
        const char* path;
    };
    // A known path asked with the wrong method is also 404, and so is a folder prefix with no name
    // after it.
    for (const Case c : {Case{"GET", "/nope"}, Case{"GET", "/content/release"}, Case{"GET", "/content/"},
                         Case{"GET", "/videos/"}, Case{"POST", "/api/auth/"}, Case{"GET", "/api/game/user/info"},
                         Case{"DELETE", "/api/game/stage/start"}, Case{"GET", ""}}) {
        const DevServerReply reply = handlers->Handle(Request(c.method, c.path));
        EXPECT_EQ(reply.status, 404) << c.method << " " << c.path;
        auto error = ParseMessage<pt::PtError>(reply.body);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), pt::Unknown);
        EXPECT_EQ(error->debugmsg(), std::string("not served: ") + c.path);
    }
    DevServerRequest head = Request("HEAD", "/content/release/Voice/hero_bramble/Spawn.json");
    EXPECT_EQ(handlers->Handle(head).status, 200) << "HEAD is answered as GET";
}

// A data folder of its own, with the sample's player.
class ScratchData {
public:
    // The folders must exist before the copy, because `copy_file` does not create them. `tables`
    // stays empty unless a test writes into it.
    ScratchData() {
        std::filesystem::create_directories(path / "dev_server");
        std::filesystem::create_directories(path / "tables");
        std::filesystem::copy_file(kData / "dev_server/player.json", path / "dev_server/player.json");
    }
    ~ScratchData() { std::filesystem::remove_all(path); }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // run reads it.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }

    // The process id keeps test programs running side by side apart. Within one process the name
    // is the same each time, so only one object may exist at a time.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("dev_server_handlers_" + std::to_string(::getpid()));
};

TEST(DevServerRunOptionsTest, TheFixtureSeedAndClockAreTheRunsOwn) {
    ScratchData data;
    data.Write("dev_server/other.json", R"({"info": {"nick": "Other"}, "wealth": {"gold": 5}})");
    // The values are positional: data folder, player fixture, seed, clock start. A relative
    // fixture path is looked up under the data folder.
    DevServerHandlers::Options options{data.path, "dev_server/other.json", 42, 1767225600000};
    std::string error;
    auto run = DevServerHandlers::Create(options, nullptr, &error);
    ASSERT_TRUE(run) << error;
    pt::PtUserResp player = run->State().UserInfo(pt::All);
    EXPECT_EQ(player.info().nick(), "Other");
    EXPECT_EQ(player.wealth().gold(), 5);
    // The clock starts at the given moment and runs on, so the reading can be a little later.
    EXPECT_GE(run->Clock().NowMs(), 1767225600000);
    EXPECT_LT(run->Clock().NowMs(), 1767225600000 + 60'000);

    options.playerFixture = data.path / "dev_server/player.json";  // an absolute path as it is
    auto again = DevServerHandlers::Create(options, nullptr, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->State().UserInfo(pt::Info).info().nick(), "Wanderer");
    // Draws are made on a draft, so the value is taken out of a `Change` that does nothing else.
    auto firstDraw = [](DevServerHandlers& handlers) {
        std::uint64_t value = 0;
        EXPECT_TRUE(handlers.State().Change([&](PlayerState::Draft& draft) {
            value = draft.Draw(1'000'000);
            return Outcome();
        }));
        return value;
    };
    // Neither run has drawn before, so both values are the first of seed 42. The tokens differ all
    // the same, so they do not come from the seed.
    EXPECT_EQ(firstDraw(*run), firstDraw(*again)) << "the same seed draws the same";
    EXPECT_NE(run->ServerToken(), again->ServerToken());
}

TEST(DevServerRunOptionsTest, AMissingFixtureOrADamagedTableIsNoRun) {
    ScratchData data;
    std::string error;
    EXPECT_FALSE(DevServerHandlers::Create({data.path, "dev_server/missing.json"}, nullptr, &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;

    // The row holds an id and nothing else, which is enough to stop the run. The error has to name
    // the file so that the user can find it.
    data.Write("tables/sd_gachaitem.json", R"([{"id": 1}])");
    EXPECT_FALSE(DevServerHandlers::Create({data.path}, nullptr, &error));
    EXPECT_NE(error.find("sd_gachaitem.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace plumvale::devserver
