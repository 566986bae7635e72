// ShopJumpTargets: the jump links' screens with the shop's own category jump in front of the
// lobby's.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "ui/IUIJumpTargets.h"

namespace plumvale {

class UIPanel_Shop;

/// Answers `OpenShopCategory` with the scene's `UIPanel_Shop` (`OpenCatogoryIndex`) and passes
/// every other jump on to the targets it was made over (the lobby's); without those they answer
/// that no screen exists. Main thread only.
class ShopJumpTargets final : public IUIJumpTargets {
public:
    explicit ShopJumpTargets(std::shared_ptr<IUIJumpTargets> next) : next_(std::move(next)) {}

    /// Registers with `UIJumpProc` over whatever is registered now; while it is registered,
    /// calling it again does nothing.
    static void Register();

    bool OpenShopCategory(int index) override;
    bool OpenGachaDefault() override { return next_ != nullptr && next_->OpenGachaDefault(); }
    int GachaPageCount(std::string_view category) override {
        return next_ != nullptr ? next_->GachaPageCount(category) : -1;
    }
    bool OpenGacha(std::string_view category, int index) override {
        return next_ != nullptr && next_->OpenGacha(category, index);
    }
    bool OpenTheme() override { return next_ != nullptr && next_->OpenTheme(); }

private:
    std::shared_ptr<IUIJumpTargets> next_;
    engine::Ref<UIPanel_Shop> shop_;
};

}  // namespace plumvale
