// The shop's screens placed in the lobby: its panels beside the lobby's, its pages in the menu.
#pragma once

namespace plumvale {

/// Registers the shop's component types, the shop, mailbox, gacha, reward popup and both draw
/// presentations' templates with the lobby's panels, the coupon and inventory pages with its
/// menu's tabs and the animated wallet counter in the place of the top bar's plain ones, so every
/// lobby made afterwards holds them (the lobby's shop and mail buttons find them in the scene). Calling it
/// again does the same. Main thread only.
void InstallShopInLobby();

inline constexpr const char* kShopPanelTemplate = "GUI/Prefabs/Shop/UIPanel_Shop.prefab";
inline constexpr const char* kMailPanelTemplate = "GUI/Prefabs/Shop/UIPanel_Mail.prefab";
inline constexpr const char* kGachaPanelTemplate = "GUI/Prefabs/Gacha/UIPanel_Gacha.prefab";
inline constexpr const char* kCouponPageTemplate = "GUI/Prefabs/Shop/Menu_Coupon.prefab";
inline constexpr const char* kInventoryPageTemplate = "GUI/Prefabs/Shop/Menu_Inventory.prefab";
inline constexpr const char* kGachaDirectingTemplate = "GUI/Prefabs/Gacha/UIPanel_GachaDirecting.prefab";
inline constexpr const char* kGachaCandyDirectingTemplate = "GUI/Prefabs/Gacha/UIPanel_GachaDirtingCandy.prefab";

}  // namespace plumvale
