// ShopCategoryButton: one page toggle of the shop's body.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace plumvale {

/// On the toggle's object. When it wakes it replaces the toggle's runtime listeners by its own:
/// switched on, the toggle calls `onChanged(key)`. Main thread only.
class ShopCategoryButton final : public engine::Copyable<ShopCategoryButton> {
public:
    static constexpr const char* kComponentName = "ShopCategoryButton";

    /// The page key ("GrowthShop").
    std::string key;
    /// Set by the body: opens the page of the key.
    std::function<void(const std::string&)> onChanged;
    /// The toggle on the same object, found on first use.
    engine::Ref<engine::Toggle> tg;

    engine::Toggle* toggle();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};

}  // namespace plumvale
