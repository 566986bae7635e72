// Fixtures of the start-up's platform wrappers: local services scripted by the test, a fixed
// device clock and recorded dialogs.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/services/IDeviceClock.h"
#include "engine/services/LocalServices.h"
#include "engine/services/Services.h"
#include "net/RestAPIHooks.h"
#include "tests/gamedata/tables/SampleDataFixture.h"
#include "tests/net/RecordingHooks.h"
#include "tests/support/fixture/EngineTest.h"

namespace plumvale::test {

/// Secrets the wrappers are given; no log line may carry them.
inline constexpr const char* kAccessToken = "ACCESS-TOKEN-5ecret";
inline constexpr const char* kLoggerAppKey = "APPKEY5ecret0123";

/// The local services installed with a game server address and a login account, the device
/// clock fixed at 2024-06-01 12:30 at +09:00, and the dialogs recorded.
struct StartupServices {
    engine::LocalServices services;
    std::shared_ptr<engine::FixedDeviceClock> clock;
    std::shared_ptr<RecordingAlerts> alerts = std::make_shared<RecordingAlerts>();

    void Install() {
        using namespace std::chrono;
        engine::LocalServices::Settings settings;
        settings.platform.launching = {200, "https://game.example/"};
        settings.platform.userId = "player-1";
        settings.platform.accessToken = kAccessToken;
        services = engine::LocalServices::Install(settings);
        clock = std::make_shared<engine::FixedDeviceClock>(engine::SysMilliseconds{}, hours(9));
        clock->SetLocalNow(LocalAt(12, 30));
        engine::Services::SetClock(clock);
        RestAPIHooks::SetServerAlerts(alerts);
    }

    engine::LocalPlatformSdk& Sdk() { return *services.platform; }

    /// 2024-06-01 at hh:mm local time, plus `days` days.
    static engine::LocalMilliseconds LocalAt(int hour, int minute, int days = 0) {
        using namespace std::chrono;
        return engine::LocalMilliseconds(
            (local_days{year{2024} / 6 / 1} + std::chrono::days(days) + hours(hour) + minutes(minute))
                .time_since_epoch());
    }
};

/// A running engine with the start-up services.
class StartupTest : public engine::test::EngineTest, protected StartupServices {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Install();
    }
};

/// The same with the sample game data loaded (for the player's stamina maximum).
class StartupDataTest : public SampleDataTest, protected StartupServices {
protected:
    void SetUp() override {
        SampleDataTest::SetUp();
        Install();
    }
};

}  // namespace plumvale::test
