// A fixture wiring the recording hooks of the client to a loopback server.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "net/LoadTicketCounter.h"
#include "net/RestAPIHooks.h"
#include "net/RestAPIRequest.h"
#include "tests/net/RecordingHooks.h"
#include "tests/support/fixture/EngineTest.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"

namespace plumvale::test {

/// A running engine (the engine test fixture: an unexpected error line fails the test), a
/// started loopback server, recording hooks and, unless `pointAtServer` is cleared before
/// SetUp, the client pointed at the server. Replies are scripted under the server path, e.g.
/// "/api/auth/". The engine fixture's resets clean everything up afterwards.
class RestAPIFixture : public engine::test::EngineTest {
protected:
    static constexpr int kFrames = 400;

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.Start());
        RestAPIHooks::SetServerAlerts(alerts);
        RestAPIHooks::SetAuthRefresher(refresher);
        RestAPIHooks::SetAnalyticsLog(analytics);
        if (pointAtServer) {
            ASSERT_TRUE(Client().SetServerUrl(server.BaseUrl()));
        }
        Client().SetRequestTimeout(5.0);
    }

    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }

    static RestAPIRequest& Client() { return *RestAPIRequest::Instance(); }
    static std::size_t Tickets() {
        return LoadTicketCounter::HasInstance() ? LoadTicketCounter::Instance().TicketCount() : 0;
    }
    /// Pumps until every request has been handled, then a few frames more so that a second,
    /// wrong delivery would show.
    bool Settle() {
        bool settled = PumpUntil(kFrames, [] { return Client().PendingCount() == 0; });
        PumpFrames(3);
        return settled;
    }

    bool pointAtServer = true;
    LoopbackServer server;
    std::shared_ptr<RecordingAlerts> alerts = std::make_shared<RecordingAlerts>();
    std::shared_ptr<RecordingRefresher> refresher = std::make_shared<RecordingRefresher>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

}  // namespace plumvale::test
