// Test support for the player services' screens: the sample data with their templates, the local
// platform stand-ins, the message box, the loopback game server and the trusted clock held still
// at a local moment of a fixed time zone.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/services/LocalServices.h"
#include "engine/ui/Button.h"
#include "player/DayRule.h"
#include "shop/PlayerServiceComponentTypes.h"
#include "tests/player/PlayerStateFixture.h"
#include "tests/shop/ScreenServerFixture.h"
#include "tests/support/dialog/DialogReader.h"

namespace plumvale::test {

/// Unix milliseconds of a local date and time in the fixture's time zone.
inline std::int64_t LocalMs(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

/// The screens against the loopback game server, in English, in the time zone +09:00, with the
/// trusted clock at `nowMs` (2026-03-04 10:00 until a test moves it).
class PlayerServicesTest : public ScreenServerTest {
protected:
    void SetUp() override {
        ScreenServerTest::SetUp();
        services = engine::LocalServices::Install();
        nowMs = LocalMs(2026, 3, 4, 10);
        DayRule::SetClock([this] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(nowMs)); });
    }
    void RegisterScreenTypes() override { RegisterPlayerServiceComponentTypes(); }

    /// The descendant of `root` named `name`, active or not.
    static engine::GameObject& Named(engine::GameObject& root, std::string_view name) {
        if (engine::GameObject* found = FindNamed(root, name)) return *found;
        throw std::runtime_error("no object named " + std::string(name));
    }
    static engine::GameObject* FindNamed(engine::GameObject& root, std::string_view name) {
        if (root.Name() == name) return &root;
        for (engine::GameObject* child : root.Children()) {
            if (engine::GameObject* found = FindNamed(*child, name)) return found;
        }
        return nullptr;
    }
    /// Presses the button of the descendant `name`, as a tap would; false when it did not run.
    static bool Press(engine::GameObject& root, std::string_view name) {
        auto* button = Named(root, name).GetComponent<engine::Button>();
        return button != nullptr && button->Press();
    }

    ScopedTimeZone zone{"KST-9"};
    engine::LocalServices services;
    std::int64_t nowMs = 0;
};

}  // namespace plumvale::test
