// A test fixture for the player state: sample data, a loopback game server, recording hooks.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "net/RestAPIHooks.h"
#include "net/RestAPIRequest.h"
#include "player/PlayerStateHooks.h"
#include "player/UserDataManager.h"
#include "tests/gamedata/tables/SampleDataFixture.h"
#include "tests/net/RestAPIFixture.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"

namespace plumvale::test {

/// The sample data loaded, the player state's hooks registered, the server client pointed at
/// a started loopback server with recording alert and analytics hooks.
class PlayerStateTest : public SampleDataTest {
protected:
    static constexpr int kFrames = 400;

    void SetUp() override {
        SampleDataTest::SetUp();
        ASSERT_TRUE(server.Start());
        PlayerStateHooks::Register();
        RestAPIHooks::SetServerAlerts(alerts);
        RestAPIHooks::SetAnalyticsLog(analytics);
        ASSERT_TRUE(Client().SetServerUrl(server.BaseUrl()));
        Client().SetRequestTimeout(5.0);
    }

    void TearDown() override {
        server.Stop();
        SampleDataTest::TearDown();
    }

    static RestAPIRequest& Client() { return *RestAPIRequest::Instance(); }
    static UserDataManager& User() { return UserDataManager::Instance(); }

    /// Pumps until every request has been handled, then a few frames more.
    bool Settle() {
        bool settled = PumpUntil(kFrames, [] { return Client().PendingCount() == 0; });
        PumpFrames(3);
        return settled;
    }

    LoopbackServer server;
    std::shared_ptr<RecordingAlerts> alerts = std::make_shared<RecordingAlerts>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

/// A server character record.
inline pt::PtUserCharacter WireCharacter(const char* id, int affinity, std::initializer_list<int> artifacts, int skill,
                                         int piece, const char* costume = "") {
    pt::PtUserCharacter c;
    c.set_id(id);
    c.set_affinity(affinity);
    for (int a : artifacts) c.add_artifacts(a);
    c.set_skilllevel(skill);
    c.set_piecelv(piece);
    c.set_worncostume(costume);
    return c;
}

/// Sets the process's time zone for one test and restores it afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace plumvale::test
