// The HTTP client inside the frame loop: pumped by Engine::Tick, awaitable, reset between tests.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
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

// Checks how HttpClient fits into the life of the engine: replies arrive through frames, the reset
// hooks drop pending requests, and engine teardown ends what is left. The fixture brings up the
// engine first and then a server with one ready reply; tests send, pump on a condition and look at
// the operation that Send returned. The teardown test manages its own engine instead, because it
// has to watch the engine being destroyed.
class HttpFrameLoopTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.Start());
        server.Script("/ok", ScriptedReply::Bytes("ok"));
    }
    void TearDown() override {
        // The reverse of SetUp: the server goes before the engine.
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
    // Added after Send has returned and still in time, because nothing completes before a frame is
    // pumped.
    op->AddCompletedCallback(
        [&](engine::AsyncOperation& done) { events.push_back(done.IsDone() ? "done" : "not done"); });
    EXPECT_TRUE(engine::EngineSystems::IsRegistered("HttpClient"));
    ASSERT_TRUE(PumpUntil(400, [&] { return events.size() == 2; }));
    // The operation is marked done and tells its listeners before the callback given to Send runs.
    EXPECT_EQ(events, (std::vector<std::string>{"done", "callback ok"}));
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
}

TEST_F(HttpFrameLoopTest, ResetHooksDropWhatIsInFlight) {
    server.Script("/hang", ScriptedReply::Held("late"));
    int calls = 0;
    auto op = HttpClient::Send(Get("hang"), [&](const engine::HttpResponse&) { ++calls; });
    ASSERT_TRUE(PumpUntil(400, [&] { return server.HeldCount() == 1; }));
    // The hooks cancel the request at once, as the checks below run without a frame in between.
    engine::ResetHooks::RunAll();
    EXPECT_TRUE(op->IsCancelled());
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    // Releases the late reply so that a callback kept by mistake would show in the count.
    server.Release("/hang");
    plumvale::test::PumpFrames(10);
    EXPECT_EQ(calls, 0);
}

// Holds a request and cancels it from OnDestroy, as game components do.
class Requester : public engine::Component {
public:
    std::shared_ptr<engine::HttpOperation> op;

private:
    void OnDestroy() override {
        EXPECT_FALSE(op->IsDone());  // the client is still there while objects go
        op->Cancel();
    }
};

TEST(HttpEngineTeardownTest, EngineTeardownDropsEverythingAfterTheObjects) {
    // Lives outside the engine's scope, so the requests are ended by the teardown and not by a
    // lost server.
    LoopbackServer server;
    ASSERT_TRUE(server.Start());
    server.Script("/hang", ScriptedReply::Held("late"));
    auto request = [&] {
        engine::HttpRequest r;
        r.url = server.BaseUrl() + "hang";
        r.timeout = 5.0;
        return r;
    };
    int calls = 0;
    auto count = [&calls](const engine::HttpResponse&) { ++calls; };
    // These pointers outlive the engine too, so the state of the operations can be read after it
    // is gone.
    std::shared_ptr<engine::HttpOperation> held;
    std::shared_ptr<engine::HttpOperation> askedDuringTeardown;
    std::shared_ptr<engine::HttpOperation> owned;
    {
        engine::Engine engine;
        auto& requester = engine::GameObject::Create("Requester").AddComponent<Requester>();
        // The component and the test share this operation; the component cancels it from
        // OnDestroy, whereas the next one is left for the client to drop.
        owned = requester.op = HttpClient::Send(request(), count);
        held = HttpClient::Send(request(), count);
        // A "done" callback asking for more while the client goes away gets a cancelled one.
        held->AddCompletedCallback(
            [&](engine::AsyncOperation&) { askedDuringTeardown = HttpClient::Send(request(), count); });
        // Both requests must be waiting at the server, so that neither is finished when the scope
        // ends and the engine is destroyed.
        ASSERT_TRUE(PumpUntil(400, [&] { return server.HeldCount() == 2; }));
    }
    EXPECT_TRUE(owned->IsCancelled());
    EXPECT_TRUE(held->IsCancelled());
    // Not null proves that the "done" callback ran during teardown and that Send still returned an
    // operation then.
    ASSERT_NE(askedDuringTeardown, nullptr);
    EXPECT_TRUE(askedDuringTeardown->IsCancelled());
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    held->Cancel();  // no engine: nothing to do
    EXPECT_EQ(calls, 0);

    // A new engine must start without requests carried over from the last one.
    engine::Engine next;
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    server.Release("/hang");
    server.Stop();
}

}  // namespace
