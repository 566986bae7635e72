// PriceTag: a small price: the currency's icon and the amount.
#pragma once

#include <cstdint>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/GoodsType.h"

namespace plumvale {

/// Main thread only.
class PriceTag : public engine::Copyable<PriceTag> {
public:
    static constexpr const char* kComponentName = "PriceTag";

    engine::Ref<engine::Image> image_currency;
    engine::Ref<engine::Text> text_price;

    /// Hidden for `None`; otherwise shown with the currency's small costume icon
    /// ("GUI/Icons/Costume/costume_goods_<type in lower case>_small.png", native size, fading in)
    /// and the price grouped by thousands ("" for 0).
    void Set(GoodsInfo::GoodsType pricetype, std::int64_t price);

    /// The icon's address for a currency.
    static std::string IconPath(GoodsInfo::GoodsType pricetype, bool small);

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
