// Test support shared by the shop's and the player services' screen tests: the sample data in
// English, a canvas for the screens' templates, the message box and the loopback game server with
// its scripted replies.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "assets/AddressablesManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "protocol/Messages.h"
#include "tests/gamedata/tables/SampleDataFixture.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"
#include "ui/MessageBox.h"

namespace plumvale::test {

/// A fixture registers its screens' component types in `RegisterScreenTypes`, which runs before
/// anything is made.
class ScreenServerTest : public SampleDataTest {
protected:
    void SetUp() override {
        SampleDataTest::SetUp();
        RegisterScreenTypes();
        UserDataManager::Instance().Destroy();
        engine::Localization::SetCurrentLanguage("English");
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
    virtual void RegisterScreenTypes() = 0;

    static UserDataManager& User() { return UserDataManager::Instance(); }
    static std::string Shown(const engine::Ref<engine::Text>& text) { return text.Get() != nullptr ? text->text : "?"; }

    /// A copy of a screen's template on the canvas.
    template <class Screen>
    Screen& Make(const char* address) {
        engine::GameObject* object = AddressablesManager::Instance()->Instantiate(address, &canvas->GetGameObject());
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

    LoopbackServer server;
    engine::Canvas* canvas = nullptr;
};

}  // namespace plumvale::test
