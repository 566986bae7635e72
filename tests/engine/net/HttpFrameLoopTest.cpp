// The HTTP client inside the frame loop: pumped by Engine::Tick, awaitable, reset between tests.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystems.h"
#include "engine/core/ResetHooks.h"
#include "engine/net/HttpClient.h"
#include "tests/support/fixture/EngineTest.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"

namespace {

using engine::HttpClient;
using plumvale::test::LoopbackServer;
using plumvale::test::PumpUntil;
using plumvale::test::ScriptedReply;

class HttpFrameLoopTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.Start());
        server.Script("/ok", ScriptedReply::Bytes("ok"));
    }
    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }
    engine::HttpRequest Get(const std::string& path) {
        engine::HttpRequest request;
        request.url = server.BaseUrl() + path;
        request.timeout = 5.0;
        return request;
    }
    LoopbackServer server;
};

TEST_F(HttpFrameLoopTest, TicksDeliverRepliesAndCompleteTheOperation) {
    std::vector<std::string> events;
    auto op =
        HttpClient::Send(Get("ok"), [&](const engine::HttpResponse& r) { events.push_back("callback " + r.body); });
    op->AddCompletedCallback(
        [&](engine::AsyncOperation& done) { events.push_back(done.IsDone() ? "done" : "not done"); });
    EXPECT_TRUE(engine::EngineSystems::IsRegistered("HttpClient"));
    ASSERT_TRUE(PumpUntil(400, [&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"done", "callback ok"}));
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
}

TEST_F(HttpFrameLoopTest, ResetHooksDropWhatIsInFlight) {
    server.Script("/hang", ScriptedReply::Held("late"));
    int calls = 0;
    auto op = HttpClient::Send(Get("hang"), [&](const engine::HttpResponse&) { ++calls; });
    ASSERT_TRUE(PumpUntil(400, [&] { return server.HeldCount() == 1; }));
    engine::ResetHooks::RunAll();
    EXPECT_TRUE(op->IsCancelled());
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    server.Release("/hang");
    plumvale::test::PumpFrames(10);
    EXPECT_EQ(calls, 0);
}

}  // namespace
