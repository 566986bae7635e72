// The shop's jump targets.
#include "shop/ShopJumpTargets.h"

#include "engine/core/Engine.h"
#include "gamedata/tables/GameDataManager.h"
#include "shop/UIPanel_Gacha.h"
#include "shop/UIPanel_Shop.h"
#include "ui/UIJumpProc.h"

namespace plumvale {

// Puts the shop and gacha panels in front of the jump targets registered before, which are kept in
// `next_`. A panel is searched for in the scene only when its cached reference is no longer alive,
// so one registration can serve several scenes in turn. Without a gacha panel the gacha jumps fall
// back to `next_`; a shop jump then simply returns false.
void ShopJumpTargets::Register() {
    std::shared_ptr<IUIJumpTargets> registered = UIJumpProc::RegisteredTargets();
    // Only the outermost targets are tested; wrapping them again would add one more layer at each
    // call.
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

UIPanel_Gacha* ShopJumpTargets::Gacha() {
    if (!gacha_.IsAlive()) gacha_ = engine::Engine::Current().FindObjectRefOfType<UIPanel_Gacha>(true);
    return gacha_.Get();
}

bool ShopJumpTargets::OpenGachaDefault() {
    UIPanel_Gacha* gacha = Gacha();
    if (gacha == nullptr) return next_ != nullptr && next_->OpenGachaDefault();
    gacha->Open();
    return true;
}

int ShopJumpTargets::GachaPageCount(std::string_view category) {
    // -1 means that no gacha screen exists, while 0 below means the screen is there but the tables
    // are not.
    if (Gacha() == nullptr) return next_ != nullptr ? next_->GachaPageCount(category) : -1;
    const GameDataManager* tables = GameDataManager::Instance();
    if (tables == nullptr) return 0;
    // Every category other than `kCharacter` counts the StarCandy pages.
    const GachaType type = category == UIPanel_Gacha::kCharacter ? GachaType::Character : GachaType::StarCandy;
    return static_cast<int>(tables->Get_GachaPageDatas(type).size());
}

bool ShopJumpTargets::OpenGacha(std::string_view category, int index) {
    UIPanel_Gacha* gacha = Gacha();
    if (gacha == nullptr) return next_ != nullptr && next_->OpenGacha(category, index);
    gacha->Open(std::string(category), index);
    return true;
}

}  // namespace plumvale
