// Test support for the player services' screens: the sample data with their templates, the local
// platform stand-ins, the message box, the loopback game server and the trusted clock held still
// at a local moment of a fixed time zone.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "assets/AddressablesManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/LocalServices.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "net/RestAPIRequest.h"
#include "player/DayRule.h"
#include "player/UserDataManager.h"
#include "shop/PlayerServiceComponentTypes.h"
#include "tests/gamedata/tables/SampleDataFixture.h"
#include "tests/player/PlayerStateFixture.h"
#include "tests/support/dialog/DialogReader.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"
#include "ui/MessageBox.h"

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
class PlayerServicesTest : public SampleDataTest {
protected:
    void SetUp() override {
        SampleDataTest::SetUp();
        RegisterPlayerServiceComponentTypes();
        UserDataManager::Instance().Destroy();
        engine::Localization::SetCurrentLanguage("English");
        services = engine::LocalServices::Install();
        nowMs = LocalMs(2026, 3, 4, 10);
        DayRule::SetClock([this] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(nowMs)); });
        auto& canvasObject = engine::RectTransform::Create("Canvas").GetGameObject();
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::UiRaycaster>();
        canvas->SyncToScreen();
        MessageBox::Instance();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(RestAPIRequest::Instance()->SetServerUrl(server.BaseUrl()));
        RestAPIRequest::Instance()->SetRequestTimeout(5.0);
    }
    void TearDown() override {
        server.Stop();
        UserDataManager::Instance().Destroy();
        SampleDataTest::TearDown();
    }

    static UserDataManager& User() { return UserDataManager::Instance(); }

    /// A copy of a screen's template on the canvas.
    template <class Screen>
    Screen& Make(const char* address) {
        engine::GameObject* object = AddressablesManager::Instance()->Instantiate(address, &canvas->GetGameObject());
        EXPECT_NE(object, nullptr) << address;
        Screen* screen = object != nullptr ? object->GetComponent<Screen>() : nullptr;
        if (screen == nullptr) throw std::runtime_error(std::string("no screen in ") + address);
        return *screen;
    }

    /// The next request on `path` is answered with `reply`.
    template <class Reply>
    void Answer(const char* path, const Reply& reply) {
        server.ScriptOnce(path, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    /// The next request on `path` is answered with `code` alone.
    void Refuse(const char* path, pt::PtResultCode code) {
        pt::PtResponse reply;
        reply.set_code(code);
        Answer(path, reply);
    }
    /// Pumps until every request has been answered.
    void Settle() {
        ASSERT_TRUE(PumpUntil(400, [] { return RestAPIRequest::Instance()->PendingCount() == 0; }));
    }
    /// The body of request `n` on `path`, parsed as `Request`.
    template <class Request>
    Request Sent(const char* path, std::size_t n = 0) const {
        Request sent;
        auto requests = server.Requests(path);
        EXPECT_LT(n, requests.size()) << path;
        if (n < requests.size()) {
            EXPECT_TRUE(sent.ParseFromString(requests[n].body));
        }
        return sent;
    }

    static std::string Shown(const engine::Ref<engine::Text>& text) { return text.Get() != nullptr ? text->text : "?"; }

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
    engine::Canvas* canvas = nullptr;
    LoopbackServer server;
};

}  // namespace plumvale::test
