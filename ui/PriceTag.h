// PriceTag: a small price display, a currency icon and an amount.
#pragma once

#include <cstdint>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/GoodsType.h"

namespace plumvale {

/// Main thread only.
class PriceTag final : public engine::Copyable<PriceTag> {
public:
    static constexpr const char* kComponentName = "PriceTag";

    engine::Ref<engine::Image> image_currency;
    engine::Ref<engine::Text> text_price;

    /// Hidden for `None`; otherwise shown with the currency's small costume icon at native size,
    /// fading in over 0.25 s, and `price` grouped by thousands ("{0:#,###}": empty for 0).
    void Set(GoodsInfo::GoodsType pricetype, std::int64_t price);

    /// "GUI/Icons/Costume/costume_goods_<type in lower case>_small.png".
    static std::string IconAddress(GoodsInfo::GoodsType pricetype);
};

}  // namespace plumvale
