// The shop's jump targets.
#include "shop/ShopJumpTargets.h"

#include "engine/core/Engine.h"
#include "shop/UIPanel_Shop.h"
#include "ui/UIJumpProc.h"

namespace plumvale {

void ShopJumpTargets::Register() {
    std::shared_ptr<IUIJumpTargets> registered = UIJumpProc::RegisteredTargets();
    if (dynamic_cast<ShopJumpTargets*>(registered.get()) != nullptr) return;
    UIJumpProc::SetTargets(std::make_shared<ShopJumpTargets>(std::move(registered)));
}

bool ShopJumpTargets::OpenShopCategory(int index) {
    if (!shop_.IsAlive()) shop_ = engine::Engine::Current().FindObjectRefOfType<UIPanel_Shop>(true);
    UIPanel_Shop* shop = shop_.Get();
    if (shop == nullptr) return false;
    shop->OpenCatogoryIndex(index);
    return true;
}

}  // namespace plumvale
