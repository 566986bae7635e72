// The shop's screens in the lobby: the lobby's mail and shop buttons and the menu's coupon and
// inventory tabs reach them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "lobby/Lobby_UserData.h"
#include "lobby/UIPanel_Menu.h"
#include "lobby/WealthCounter.h"
#include "protocol/Messages.h"
#include "shop/Menu_Coupon.h"
#include "shop/Menu_Inventory.h"
#include "shop/ShopContent.h"
#include "shop/ShopLobby.h"
#include "shop/UIPanel_Gacha.h"
#include "shop/UIPanel_Mail.h"
#include "shop/UIPanel_Shop.h"
#include "shop/WealthEffect.h"
#include "tests/lobby/LobbyFixture.h"
#include "ui/UIJumpProc.h"

namespace plumvale::test {
namespace {

// Runs the lobby with the shop installed in it. Tests load the lobby, drive its buttons, menu
// tabs, jumps or wallet, and then look up the shop's screens in the scene to see what opened or
// changed.
class ShopLobbyTest : public LobbyTest {
protected:
    // The install comes before any test calls LoadLobby, so each lobby loaded here is one that the
    // shop has been installed for.
    void SetUp() override {
        LobbyTest::SetUp();
        InstallShopInLobby();
    }

    // Invokes the click handler directly, so neither raycasting nor the button's interactable
    // state plays a part. A missing button ends only this helper, and the test carries on after
    // it.
    void Press(Lobby& lobby, const std::string& button) {
        engine::GameObject* object = lobby.GetGameObject().Find("Buttons/" + button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<engine::Button>()->onClick.Invoke();
        Step();
    }
};

TEST_F(ShopLobbyTest, TheLobbysButtonsOpenTheMailboxTheShopsFirstPageAndTheGacha) {
    Lobby& lobby = LoadLobby();
    // Opening the mailbox asks the server for the user's mails, so an empty mailbox reply has to
    // be waiting before the button is pressed.
    pt::PtUserResp mails;
    mails.set_contain(pt::MailBox);
    server.ScriptOnce("/api/game/user/info", ScriptedReply::Bytes(mails.SerializeAsString()));
    Press(lobby, "Button_Mail");
    EXPECT_TRUE(Find<UIPanel_Mail>().IsOpen());
    EXPECT_EQ(lobby.text_panelName->text, "Mail");
    Settle();

    // Closing the open panels first means that the checks below can only be met by the button
    // pressed next.
    UIPanel::CloseAllOpenPanel();
    Press(lobby, "Button_Shop");
    UIPanel_Shop& shop = Find<UIPanel_Shop>();
    EXPECT_TRUE(shop.IsOpen());
    EXPECT_EQ(lobby.text_panelName->text, "Shop");
    ASSERT_NE(shop.content.Get(), nullptr);
    EXPECT_EQ(shop.content->curkey, "GrowthShop");

    UIPanel::CloseAllOpenPanel();
    Press(lobby, "Button_Gacha");
    UIPanel_Gacha& gacha = Find<UIPanel_Gacha>();
    EXPECT_TRUE(gacha.IsOpen());
    EXPECT_TRUE(gacha.toggle_character->IsOn());
    EXPECT_EQ(gacha.gacha_character->curIndex, 0);
}

TEST_F(ShopLobbyTest, TheMenusCouponAndInventoryTabsHoldTheShopsPages) {
    LoadLobby();
    UIPanel_Menu& menu = Find<UIPanel_Menu>();
    Menu_Coupon& coupon = Find<Menu_Coupon>();
    Menu_Inventory& inventory = Find<Menu_Inventory>();
    // The menu's own fields must point at the very components found in the scene, or its tabs
    // would open something else.
    EXPECT_EQ(menu.coupon.Get(), &coupon);
    EXPECT_EQ(menu.inventory.Get(), &inventory);
    // The plain blocks they replace are gone; the pages sit where those were.
    EXPECT_EQ(menu.GetGameObject().Find("Coupon"), nullptr);
    EXPECT_EQ(coupon.GetGameObject().Parent(), &menu.GetGameObject());

    menu.Open();
    Step();
    menu.toggle_coupon->SetIsOn(true);
    Step();
    EXPECT_TRUE(coupon.IsOpen());
    menu.toggle_inventory->SetIsOn(true);
    Step();
    EXPECT_TRUE(inventory.IsOpen());
}

TEST_F(ShopLobbyTest, AShopJumpOpensTheShopOfTheLobbyLoadedLast) {
    // A second lobby (back from a battle) keeps the shop's jumps in front and answers them.
    for (int load = 0; load < 2; ++load) LoadLobby();
    // Category numbers start at 0 with GrowthShop, so 1 is WealthShop.
    EXPECT_TRUE(UIJumpProc::Process("UIJump://Shop/1"));
    Step();
    UIPanel_Shop& shop = Find<UIPanel_Shop>();
    EXPECT_TRUE(shop.IsOpen());
    ASSERT_NE(shop.content.Get(), nullptr);
    EXPECT_EQ(shop.content->curkey, "WealthShop");
}

TEST_F(ShopLobbyTest, TheTopBarCountsEachWalletChange) {
    LoadLobby();
    Lobby_UserData& view = Find<Lobby_UserData>();
    for (auto* counter : {&view.we_gold, &view.we_diamond}) {
        // The counter fields have a more general type; the cast proves that the animated counter
        // took their place, and the next check that no plain one is left beside it.
        auto* animated = dynamic_cast<WealthEffect*>(counter->Get());
        ASSERT_NE(animated, nullptr);
        EXPECT_EQ(animated->GetGameObject().GetComponent<WealthCounter>(), nullptr);
        ASSERT_NE(animated->txt_add.Get(), nullptr);
        EXPECT_FALSE(animated->sfx_clipName.empty());
    }
    auto& gold = dynamic_cast<WealthEffect&>(*view.we_gold.Get());
    // Lets the opening count reach the wallet first, so the change below starts from a settled
    // amount.
    EXPECT_TRUE(RunUntil(200, [&] { return gold.wealth == User().gold.value(); }));

    const std::int64_t before = User().gold.value();
    User().gold.value(before + 1000);
    // The added amount appears as soon as the wallet is set, with no step in between, while the
    // total needs frames to count up.
    EXPECT_EQ(gold.txt_add->text, "+1,000");
    // The count ends at the new amount.
    const std::string after = engine::NumberFormat::Format(before + 1000, "N0");
    EXPECT_TRUE(RunUntil(200, [&] { return gold.txt_wealth->text == after; }));
}

}  // namespace
}  // namespace plumvale::test
