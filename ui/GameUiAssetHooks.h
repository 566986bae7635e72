// The UI's side of the asset loader: the loading overlay's tickets, tween owners and the shared
// skeleton materials.
#pragma once

#include <string>
#include <string_view>

#include "assets/AssetLoaderHooks.h"

namespace plumvale {

/// Tickets go to UINetworkLoadScreen, materials come from SpineDefaultMaterials.
class GameUiAssetHooks final : public IAssetLoaderUi {
public:
    /// Registers an instance with the asset loader and raises the overlay manager, so that it
    /// follows every ticket from then on. Once at start-up, in a running engine.
    static void Install();

    std::string IssueTicket() override;
    void ReturnTicket(std::string_view ticket) override;
    void OwnTween(engine::GameObject& object, const engine::Tween& tween) override;
    SkeletonMaterials DefaultSkeletonMaterials() override;
};

}  // namespace plumvale
