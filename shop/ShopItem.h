// ShopItem: one product card of the shop's grid.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/FitToContent.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/SD_ShopItemInfo.h"
#include "ui/ButtonDirecting.h"

namespace plumvale {

class UIPanel_Shop;

/// A card shows its product's name, price, remaining stock and, by page, the owned amount of what
/// it sells or the class icons of the character it sells. Its buy button is off for a product
/// sold out in its period, with a price that is not a whole number of at least 0, or selling a
/// character the roster holds. Main thread only.
class ShopItem final : public engine::Copyable<ShopItem> {
public:
    static constexpr const char* kComponentName = "ShopItem";

    using Product = SD_ShopItemInfo::RowData;

    engine::Ref<engine::Text> txt_name;
    engine::Ref<engine::Text> txt_stock;
    engine::Ref<engine::Text> txt_own;
    engine::Ref<engine::Image> img_tribe;
    engine::Ref<engine::Image> img_job;
    engine::Ref<engine::Image> img_priceicon;
    engine::Ref<engine::Image> img_producticon;
    engine::Ref<engine::Text> txt_price;
    engine::Ref<ButtonDirecting> btn_buy;
    engine::Ref<engine::FitToContent> fitter;
    engine::Ref<engine::LinearLayout> layout;

    /// The product shown; a row of the static tables.
    const Product* curProduct = nullptr;
    /// The fitter's rectangle, found on first use.
    engine::Ref<engine::RectTransform> rt;
    /// The scene's shop panel, found on first use.
    engine::Ref<UIPanel_Shop> sm;

    /// Shows `product`; none logs an error and only lays the card out again.
    void Set(const Product* product);
    /// Starts the purchase of the product shown.
    void OnClickBtn_Buy();
    /// After a purchase: the same product again (its stock).
    void Resp_BuyResult();
    /// The job and tribe icons of `characterid`; none for an id the table lacks (logged).
    void CharacterInfoSetting(const std::string& characterid);

private:
    UIPanel_Shop* shop();
    void Relayout();
};

}  // namespace plumvale
