// The character figure: loading by rank skin, skin changes and clearing.
#include "ui/SpineUI.h"

#include "assets/AddressablesManager.h"

namespace plumvale {

// Drives one skeleton graphic: Set resolves the skin name and hands the graphic to the asset
// loader, while ChangeSkin and ClearSpine act on whatever the graphic holds. The tween owner is
// looked up separately and does not depend on the graphic.
void SpineUI::Set(const std::string& key, int rank, const std::string& skin) {
    engine::SkeletonGraphic* graphic = spine.Get();
    AddressablesManager* loader = AddressablesManager::Instance();
    if (graphic == nullptr || loader == nullptr) return;
    // With "Basic" and rank 3 this gives "Star3"; any other skin passes through unchanged and the
    // rank is ignored.
    const std::string skinName = skin == kBasicSkin ? "Star" + std::to_string(rank) : skin;
    loader->LoadAsset_SkeletonData(key, *graphic, skinName, "Idle", 0.0f, true);
}

void SpineUI::ChangeSkin(const std::string& skin) {
    engine::SkeletonGraphic* graphic = spine.Get();
    if (graphic == nullptr || !graphic->IsLoaded()) return;
    // "Basic" always means the first rank's skin here.
    graphic->State().SetSkin(skin == kBasicSkin ? "Star1" : skin);
    graphic->State().SetToSetupPose();
}

void SpineUI::ClearSpine() {
    if (engine::SkeletonGraphic* graphic = spine.Get()) graphic->Clear();
}

TweenKill& SpineUI::tk() {
    // The reference caches the component, so the lookup runs again only once the cached one is
    // gone.
    if (TweenKill* kept = tweenKill.Get()) return *kept;
    TweenKill* found = GetGameObject().GetComponent<TweenKill>();
    tweenKill = found != nullptr ? *found : GetGameObject().AddComponent<TweenKill>();
    return *tweenKill;
}

}  // namespace plumvale
