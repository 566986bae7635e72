// The self-loading skeleton figure.
#include "ui/DynamicLoadSpineUI.h"

#include "assets/AddressablesManager.h"

namespace plumvale {

// Loads a skeleton into its graphic on creation, with no mix time and a fade-in. Set can be called
// again after the key or skin has changed.
void DynamicLoadSpineUI::Awake() { Set(0.0f, true); }

void DynamicLoadSpineUI::Set(float defaultMix, bool tween) {
    engine::SkeletonGraphic* graphic = skeleton.Get();
    if (graphic == nullptr || resourcekey.empty()) return;
    AddressablesManager* loader = AddressablesManager::Instance();
    if (loader == nullptr) return;
    // Reached only once graphic, key and loader are all there, so an early return leaves the flip
    // unchanged too.
    graphic->SetFlipX(flipx);
    loader->LoadAsset_SkeletonData(resourcekey, *graphic, skinname, animationname, defaultMix, tween);
}

}  // namespace plumvale
