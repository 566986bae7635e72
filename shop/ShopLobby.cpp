// The shop's registrations with the lobby.
#include "shop/ShopLobby.h"

#include "lobby/LobbyHooks.h"
#include "shop/ShopComponentTypes.h"

namespace plumvale {

namespace {
constexpr const char* kRewardPopupTemplate = "GUI/Prefabs/Popup_Reward.prefab";
}  // namespace

void InstallShopInLobby() {
    RegisterShopComponentTypes();
    LobbyHooks::AddPanel(kShopPanelTemplate);
    LobbyHooks::AddPanel(kMailPanelTemplate);
    // Claims, purchases and coupons show their goods in it.
    LobbyHooks::AddPanel(kRewardPopupTemplate);
    LobbyHooks::SetMenuTab(MenuTab::Coupon, kCouponPageTemplate);
    LobbyHooks::SetMenuTab(MenuTab::Inventory, kInventoryPageTemplate);
}

}  // namespace plumvale
