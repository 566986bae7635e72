// The gacha screen's component types as template and scene files hold them.
#pragma once

namespace plumvale {

/// Registers, with the component registry, the gacha screen, its two tabs, the banner, the draw
/// buttons and the featured character, with the fields and operations their files bind. Called
/// by `RegisterShopComponentTypes`; calling it again does nothing.
void RegisterGachaComponentTypes();

}  // namespace plumvale
