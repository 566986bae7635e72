// The asset loader's UI registration.
#include "ui/GameUiAssetHooks.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "net/LoadTicketCounter.h"
#include "ui/SpineDefaultMaterials.h"
#include "ui/TweenKill.h"
#include "ui/UINetworkLoadScreen.h"

namespace plumvale {

// Connects the asset loader to the UI: load tickets, owners for tweens and default skeleton
// materials. Install registers the hooks first and then calls the overlay's Instance for its
// effect alone, dropping the result.
void GameUiAssetHooks::Install() {
    AssetLoaderHooks::SetUi(std::make_shared<GameUiAssetHooks>());
    UINetworkLoadScreen::Instance();
}

// Without an overlay the ticket comes straight from the counter, so loading is still counted.
std::string GameUiAssetHooks::IssueTicket() {
    if (UINetworkLoadScreen* overlay = UINetworkLoadScreen::Instance()) return overlay->IssueTicket();
    return LoadTicketCounter::Instance().IssueTicket();
}

void GameUiAssetHooks::ReturnTicket(std::string_view ticket) {
    // Straight to the count: the overlay may be gone by now, the ticket must still go back.
    LoadTicketCounter::Instance().ReturnTicket(ticket);
}

void GameUiAssetHooks::OwnTween(engine::GameObject& object, const engine::Tween& tween) {
    // One TweenKill per object is reused, so further tweens join the same owner.
    TweenKill* owner = object.GetComponent<TweenKill>();
    if (owner == nullptr) owner = &object.AddComponent<TweenKill>();
    owner->Add(tween);
}

SkeletonMaterials GameUiAssetHooks::DefaultSkeletonMaterials() {
    SpineDefaultMaterials* holder = SpineDefaultMaterials::Instance();
    const SpineMaterialsPrefab* materials = holder != nullptr ? holder->materials.Get() : nullptr;
    // Covers both a missing holder and a holder without materials; the caller then gets an empty
    // set.
    if (materials == nullptr) return {};
    return {materials->ghrapic_tintblack, materials->graphic_multifly, materials->graphic_screen};
}

}  // namespace plumvale
