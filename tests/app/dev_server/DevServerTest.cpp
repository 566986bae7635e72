// The development server on loopback: the client's authorization and user info against it, and
// the raw replies of its other endpoints.
#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/dev_server/DevServer.h"
#include "net/RestAPIRequest.h"
#include "protocol/MessageIo.h"
#include "protocol/Messages.h"
#include "tests/app/dev_server/DevServerHttpTest.h"
#include "tests/support/fixture/EngineTest.h"
#include "tests/support/loopback/PumpUntil.h"
#include "tests/support/main/TestRules.h"

namespace plumvale::devserver {
namespace {

using DevServerTest = DevServerHttpTest;

// Drives a running development server over loopback HTTP, first with hand-built requests and then
// through the game client itself. The endpoint tests send one request at a time and read the
// protobuf or JSON body. A refusal shows either as HTTP 404 or as a result code inside the reply,
// so the tests check whichever the endpoint uses. The video and start tests build their own server
// because they need a data folder of their own. The client test chains two requests, the second
// sent from the first one's callback, and pumps until the answer arrives.
TEST_F(DevServerTest, OtherEndpointsAnswer404WithTheirPath) {
    for (const char* path : {"/api/game/no/such/endpoint", "/api/auth/extra", "/"}) {
        auto res = http->Post(path, "", "application/x-protobuf");
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
        auto error = ParseMessage<pt::PtError>(res->body);
        ASSERT_TRUE(error) << path;
        EXPECT_EQ(error->code(), pt::Unknown);
        EXPECT_EQ(error->debugmsg(), std::string("not served: ") + path);
    }
}

// A grant needs the toast scheme with both userId and token filled in; an empty half, another
// scheme or an empty header is refused. A refusal is still a readable reply, with another code and
// an empty value.
TEST_F(DevServerTest, AuthorizationNeedsBothPlatformValues) {
    struct Case {
        const char* header;
        bool granted;
    };
    const Case cases[] = {
        {"toast userId=u-1,token=t-1", true},
        {"toast userId=,token=t-1", false},
        {"toast userId=u-1,token=", false},
        {"Bearer abc", false},
        {"", false},
    };
    for (const Case& c : cases) {
        auto res = http->Get("/api/auth/", {{"Authorization", c.header}});
        ASSERT_TRUE(res);
        auto reply = ParseMessage<pt::PtStringResp>(res->body);
        ASSERT_TRUE(reply) << c.header;
        // Comparing two booleans checks both directions: a wrongful grant fails here just as a
        // wrongful refusal does.
        EXPECT_EQ(reply->code() == pt::SUCCEED, c.granted) << c.header;
        EXPECT_EQ(reply->value(), c.granted ? server.ServerToken() : "") << c.header;
    }
}

TEST_F(DevServerTest, UserInfoWantsTheServerToken) {
    pt::PtUserReq request;
    request.set_contain(3);
    // The body is the same well-formed one as in the second request, so the token alone decides
    // between the two answers.
    auto res = http->Post("/api/game/user/info", {{"Authorization", "Bearer wrong"}}, request.SerializeAsString(),
                          "application/x-protobuf");
    ASSERT_TRUE(res);
    auto reply = ParseMessage<pt::PtResponse>(res->body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code(), pt::TokenExpired);

    res = http->Post("/api/game/user/info", {{"Authorization", "Bearer " + server.ServerToken()}},
                     request.SerializeAsString(), "application/x-protobuf");
    ASSERT_TRUE(res);
    auto player = ParseMessage<pt::PtUserResp>(res->body);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->code(), pt::SUCCEED);
    EXPECT_EQ(player->contain(), 3);
    EXPECT_EQ(player->info().nick(), "Wanderer");
}

TEST_F(DevServerTest, ServesTheLaunchingConfigurationAndTheRemoteContent) {
    auto res = http->Get("/launching/v3.0/appkeys/AbCd1234EfGh5678/configurations?subKey=launching.client.ImageNotice");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_TRUE(nlohmann::json::parse(res->body).contains("launching"));

    res = http->Get("/content/release/Voice/hero_bramble/Spawn.json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_FALSE(res->body.empty());
}

TEST_F(DevServerTest, PathsStayInTheirFolders) {
    // The same climb in four spellings: plain dots, dots as %2e, a slash as %2f, and dots inside
    // the subKey query value. A check made before percent-decoding, or on the path alone, would
    // let some of them through.
    for (const char* path :
         {"/content/../dev_server/player.json", "/content/release/%2e%2e/%2e%2e/dev_server/player.json",
          "/videos/..%2fplayer.json", "/launching/v3.0/appkeys/k/configurations?subKey=../../player"}) {
        auto res = http->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
}

TEST(DevServerVideoTest, InfoRecordsPointAtThisServer) {
    engine::test::NoteTestKind(engine::test::TestKind::Integration);
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("dev_server_videos_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data / "dev_server");
    std::filesystem::create_directories(data / "videos");
    // The server does not start over a folder that lacks the player file, so even a test of videos
    // has to supply it.
    std::filesystem::copy_file(kData + "/dev_server/player.json", data / "dev_server/player.json");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the server reads it.
    auto write = [&](const char* name, const std::string& text) { std::ofstream(data / "videos" / name) << text; };
    write(
        "intro.json",
        R"({"content_link": "https://cdn.plumvale.invalid/videos/Intro.mp4", "content_hash": "AB", "content_size": 5})");
    // Names the same file as intro.json but on another host. Having a local Intro.mp4 is therefore
    // not enough for a link to be moved.
    write("elsewhere.json", R"({"content_link": "https://other.example/Intro.mp4"})");
    write("broken.json", "{not json");
    write("Intro.mp4", "bytes");

    // Port 0 lets the system pick a free port, so Port() and BaseUrl() are read after Start().
    DevServer server({"127.0.0.1", 0, data, nullptr});
    ASSERT_TRUE(server.Start());
    httplib::Client http("127.0.0.1", server.Port());
    auto info = http.Get("/videos/intro.json");
    ASSERT_TRUE(info);
    auto record = nlohmann::json::parse(info->body);
    EXPECT_EQ(record.at("content_link"), server.BaseUrl() + "videos/Intro.mp4");
    EXPECT_EQ(record.at("content_hash"), "AB");
    EXPECT_EQ(record.at("content_size"), 5);
    auto file = http.Get(record.at("content_link").get<std::string>().substr(server.BaseUrl().size() - 1));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->body, "bytes");
    // Records the server cannot move go out as published.
    auto other = http.Get("/videos/elsewhere.json");
    ASSERT_TRUE(other);
    EXPECT_EQ(nlohmann::json::parse(other->body).at("content_link"), "https://other.example/Intro.mp4");
    auto broken = http.Get("/videos/broken.json");
    ASSERT_TRUE(broken);
    // Compared as raw text, since a record that does not parse must still go out byte for byte.
    EXPECT_EQ(broken->body, "{not json");
    EXPECT_EQ(http.Get("/videos/missing.json")->status, 404);
    // Stopped before its folder is removed, so no request is served from files that are going
    // away.
    server.Stop();
    std::filesystem::remove_all(data);
}

TEST(DevServerStartTest, RefusesAFolderWithoutThePlayer) {
    engine::test::NoteTestKind(engine::test::TestKind::Integration);
    DevServer server({"127.0.0.1", 0, "/nonexistent", nullptr});
    std::string error;
    EXPECT_FALSE(server.Start(&error));
    EXPECT_NE(error.find("player.json"), std::string::npos);
}

// The game-server client's own road: authorization with the platform values, then the whole
// player state with the server token it was given.
class DevServerClientTest : public engine::test::EngineTest {
protected:
    // The client gets its address after the start because the port is not known earlier.
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        ASSERT_TRUE(RestAPIRequest::Instance()->SetServerUrl(server.BaseUrl()));
    }
    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }

    // Each test gets a new fixture object, and with it a new server.
    DevServer server{{"127.0.0.1", 0, kData, nullptr}};
};

TEST_F(DevServerClientTest, AuthorizationThenUserInfo511) {
    RestAPIRequest& client = *RestAPIRequest::Instance();
    // Doubles as the sign that the second reply has come, and must outlive the pumping because the
    // callbacks write to it by reference.
    std::optional<pt::PtUserResp> player;
    client.Req_Authorization("local-player", "local-access-token", [&](const pt::PtStringResp& reply) {
        EXPECT_EQ(reply.value(), server.ServerToken());
        // Sent from inside the callback because user info needs the token this reply brings.
        RestAPIRequest::Instance()->Req_UserInfo(511, [&](const pt::PtUserResp& info) { player = info; });
    });
    ASSERT_TRUE(test::PumpUntil(400, [&] { return player.has_value(); }));
    EXPECT_EQ(player->contain(), 511);
    EXPECT_EQ(player->characters().list_size(), 9);
}

}  // namespace
}  // namespace plumvale::devserver
