// ShopJumpTargets: the jump links' screens with the shop's category and gacha jumps in front of
// the lobby's.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "ui/IUIJumpTargets.h"

namespace plumvale {

class UIPanel_Gacha;
class UIPanel_Shop;

/// Answers `OpenShopCategory` with the scene's `UIPanel_Shop` (`OpenCatogoryIndex`) and the gacha
/// jumps with the scene's `UIPanel_Gacha`, and passes every other jump on to the targets it was
/// made over (the lobby's); without those they answer that no screen exists. Main thread only.
class ShopJumpTargets final : public IUIJumpTargets {
public:
    explicit ShopJumpTargets(std::shared_ptr<IUIJumpTargets> next) : next_(std::move(next)) {}

    /// Registers with `UIJumpProc` over whatever is registered now; while it is registered,
    /// calling it again does nothing.
    static void Register();

    bool OpenShopCategory(int index) override;
    bool OpenGachaDefault() override;
    int GachaPageCount(std::string_view category) override;
    bool OpenGacha(std::string_view category, int index) override;
    bool OpenTheme() override { return next_ != nullptr && next_->OpenTheme(); }

private:
    std::shared_ptr<IUIJumpTargets> next_;
    UIPanel_Gacha* Gacha();

    engine::Ref<UIPanel_Shop> shop_;
    engine::Ref<UIPanel_Gacha> gacha_;
};

}  // namespace plumvale
