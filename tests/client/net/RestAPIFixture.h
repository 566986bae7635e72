// Recording stand-ins for the client's hooks and a fixture wiring them to a loopback server.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/net/LoadTicketCounter.h"
#include "client/net/RestAPIHooks.h"
#include "client/net/RestAPIRequest.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "tests/support/fixture/EngineTest.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"

namespace plumvale::test {

/// Every dialog the client asked for, in order; a test answers them by index.
class RecordingAlerts : public IServerAlerts {
public:
    struct Entry {
        std::string kind;  // "system", "retry", "reconnect", "confirm"
        int code = 0;
        std::string msgTerm;
        std::function<void(bool)> onresult;
    };

    void AddSystemMessage(int resultcode, std::function<void(bool)> onresult) override {
        entries.push_back({"system", resultcode, {}, std::move(onresult)});
    }
    void AddRetrySystemMessage(int resultcode, std::function<void(bool)> onresult) override {
        entries.push_back({"retry", resultcode, {}, std::move(onresult)});
    }
    void AddReconnectMessage() override { entries.push_back({"reconnect", 0, {}, nullptr}); }
    void AddConfirmMessage(std::string_view msgTerm, std::string_view titleTerm, std::string_view confirmTerm,
                           std::function<void(bool)> onresult) override {
        entries.push_back({"confirm", 0, std::string(msgTerm), std::move(onresult)});
        titles.emplace_back(titleTerm);
        confirms.emplace_back(confirmTerm);
    }

    void Answer(std::size_t index, bool answer) {
        ASSERT_LT(index, entries.size());
        if (entries[index].onresult) {
            entries[index].onresult(answer);
        }
    }

    std::vector<Entry> entries;
    std::vector<std::string> titles;
    std::vector<std::string> confirms;
};

/// Stands in for the player state: counts calls and, when `send` is set, runs it (typically a
/// `Req_Authorization`) as the real re-authorization does.
class RecordingRefresher : public IAuthRefresher {
public:
    void RefreshAuth() override {
        ++calls;
        if (send) {
            send();
        }
    }
    int calls = 0;
    std::function<void()> send;
};

class RecordingAnalytics : public IAnalyticsLog {
public:
    void SendLog(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
        events.emplace_back(std::string(name), parameters);
    }
    std::vector<std::pair<std::string, std::vector<AnalyticsParameter>>> events;
};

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
