// Test support for the shop screens against the loopback game server: the sample data with the
// shop's templates in English, the message box, the scene's reward popup and scripted replies.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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
#include "shop/ShopComponentTypes.h"
#include "tests/gamedata/tables/SampleDataFixture.h"
#include "tests/support/dialog/DialogReader.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"
#include "ui/MessageBox.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale::test {

class ShopServerTest : public SampleDataTest {
protected:
    static constexpr const char* kUserInfo = "/api/game/user/info";
    static constexpr const char* kBuy = "/api/game/shop/buy";
    static constexpr const char* kSell = "/api/game/shop/sell";
    static constexpr const char* kReset = "/api/game/shop/gacha/reset";
    static constexpr const char* kMailOpen = "/api/game/mail/open";
    static constexpr const char* kCoupon = "/api/game/coupon";

    void SetUp() override {
        SampleDataTest::SetUp();
        RegisterShopComponentTypes();
        UserDataManager::Instance().Destroy();
        engine::Localization::SetCurrentLanguage("English");
        auto& canvasObject = engine::RectTransform::Create("Canvas").GetGameObject();
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::UiRaycaster>();
        canvas->SyncToScreen();
        MessageBox::Instance();
        reward = &Make<UIPopup_Reward>("GUI/Prefabs/Popup_Reward.prefab");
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
    static std::string Text(const std::string& term) { return engine::Localization::GetTranslation(term); }
    static std::string Shown(const engine::Ref<engine::Text>& text) { return text.Get() != nullptr ? text->text : "?"; }
    static bool Visible(const engine::Ref<engine::Text>& text) {
        return text.Get() != nullptr && text->GetGameObject().ActiveInHierarchy();
    }

    /// A copy of a screen's template on the canvas.
    template <class Screen>
    Screen& Make(const char* address) {
        engine::GameObject* object = AddressablesManager::Instance()->Instantiate(address, &canvas->GetGameObject());
        Screen* screen = object != nullptr ? object->GetComponent<Screen>() : nullptr;
        if (screen == nullptr) throw std::runtime_error(std::string("no screen in ") + address);
        return *screen;
    }

    /// The next request to `path` is answered with `reply`.
    template <class Message>
    void Answer(const char* path, const Message& reply) {
        server.ScriptOnce(path, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    /// The next request to `path` is refused with `code`.
    void Refuse(const char* path, pt::PtResultCode code) {
        pt::PtResponse reply;
        reply.set_code(code);
        Answer(path, reply);
    }
    /// Pumps until every request has been answered.
    void Settle() {
        ASSERT_TRUE(PumpUntil(400, [] { return RestAPIRequest::Instance()->PendingCount() == 0; }));
    }
    /// The paths of every request so far, in order.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : server.Requests()) paths.push_back(request.path);
        return paths;
    }
    template <class Message>
    Message Sent(const char* path, std::size_t n = 0) const {
        Message sent;
        auto requests = server.Requests(path);
        EXPECT_LT(n, requests.size()) << path;
        if (n < requests.size()) {
            EXPECT_TRUE(sent.ParseFromString(requests[n].body));
        }
        return sent;
    }
    /// What the reward popup lists, as "type:id:qty".
    std::vector<std::string> RewardItems() const {
        std::vector<std::string> shown;
        for (const auto& entry : reward->items) {
            shown.push_back(std::string(MemberName(entry.item.type)) + ":" + entry.item.id + ":" +
                            std::to_string(entry.item.qty));
        }
        return shown;
    }
    /// The shown dialog's text, or "" when none is shown.
    static std::string DialogText() {
        auto dialog = DialogReader::Read();
        return dialog ? dialog->text : "";
    }

    LoopbackServer server;
    engine::Canvas* canvas = nullptr;
    UIPopup_Reward* reward = nullptr;
};

}  // namespace plumvale::test
