// The shop screens' component types as template and scene files hold them.
#pragma once

namespace plumvale {

/// Registers, with the component registry, the shop panel with its body, page toggles and cards,
/// the wallet counter, the mailbox with its rows and open mail, and the menu's inventory and coupon
/// pages, with the fields and operations their files bind, after the game UI's components they
/// stand on. Call before files holding them are read; calling it again does nothing.
void RegisterShopComponentTypes();

}  // namespace plumvale
