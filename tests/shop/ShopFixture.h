// Test support for the shop screens against the loopback game server: the sample data with the
// shop's templates in English, the message box, the scene's reward popup and scripted replies.
#pragma once

#include <string>
#include <vector>

#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "shop/ShopComponentTypes.h"
#include "tests/shop/ScreenServerFixture.h"
#include "tests/support/dialog/DialogReader.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale::test {

class ShopServerTest : public ScreenServerTest {
protected:
    static constexpr const char* kUserInfo = "/api/game/user/info";
    static constexpr const char* kBuy = "/api/game/shop/buy";
    static constexpr const char* kSell = "/api/game/shop/sell";
    static constexpr const char* kReset = "/api/game/shop/gacha/reset";
    static constexpr const char* kMailOpen = "/api/game/mail/open";
    static constexpr const char* kCoupon = "/api/game/coupon";

    void SetUp() override {
        ScreenServerTest::SetUp();
        reward = &Make<UIPopup_Reward>("GUI/Prefabs/Popup_Reward.prefab");
    }
    void RegisterScreenTypes() override { RegisterShopComponentTypes(); }

    static std::string Text(const std::string& term) { return engine::Localization::GetTranslation(term); }
    static bool Visible(const engine::Ref<engine::Text>& text) {
        return text.Get() != nullptr && text->GetGameObject().ActiveInHierarchy();
    }

    /// The paths of every request so far, in order.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : server.Requests()) paths.push_back(request.path);
        return paths;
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

    UIPopup_Reward* reward = nullptr;
};

}  // namespace plumvale::test
