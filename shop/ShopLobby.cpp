// The shop's registrations with the lobby.
#include "shop/ShopLobby.h"

#include "engine/core/GameObject.h"
#include "lobby/LobbyHooks.h"
#include "lobby/WealthCounter.h"
#include "shop/ShopComponentTypes.h"
#include "shop/WealthEffect.h"

namespace plumvale {

namespace {
// Makes the shop part of the lobby by handing templates and a maker function to `LobbyHooks`. No
// screen is built here: the templates are only named, and the maker runs when it is called with a
// plain counter.
constexpr const char* kRewardPopupTemplate = "GUI/Prefabs/Popup_Reward.prefab";
}  // namespace

void InstallShopInLobby() {
    RegisterShopComponentTypes();
    LobbyHooks::AddPanel(kShopPanelTemplate);
    LobbyHooks::AddPanel(kMailPanelTemplate);
    LobbyHooks::AddPanel(kGachaPanelTemplate);
    // Claims, purchases and coupons show their goods in it.
    LobbyHooks::AddPanel(kRewardPopupTemplate);
    LobbyHooks::AddPanel(kGachaDirectingTemplate);
    LobbyHooks::AddPanel(kGachaCandyDirectingTemplate);
    LobbyHooks::SetMenuTab(MenuTab::Coupon, kCouponPageTemplate);
    LobbyHooks::SetMenuTab(MenuTab::Inventory, kInventoryPageTemplate);
    LobbyHooks::SetWealthEffectMaker([](WealthCounter& plain) -> engine::Ref<IWealthEffect> {
        // The animated counter joins the plain one's game object and takes over its texts, its
        // sound name and the amount it holds, so it needs no wiring of its own.
        auto& animated = plain.GetGameObject().AddComponent<WealthEffect>();
        animated.txt_wealth = plain.txt_wealth;
        animated.txt_add = plain.txt_add;
        animated.sfx_clipName = plain.sfx_clipName;
        animated.wealth = plain.wealth;
        return engine::Ref<WealthEffect>(animated);
    });
}

}  // namespace plumvale
