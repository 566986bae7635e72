// Menu_Inventory: the inventory page of the lobby's menu: what the player holds, the selection's
// detail and price, and selling.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/GoodsType.h"
#include "gamedata/tables/SD_MaterialItemInfo.h"
#include "gamedata/tables/SD_WealthInfo.h"
#include "protocol/Messages.h"
#include "shop/InventoryItem.h"
#include "shop/InventoryItemList.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// A fading block. A sale sends one request and applies its reply to the player state: the sold
/// quantity taken, the reply's `value` credited in the row's price currency. Materials and
/// currencies whose row has a price currency sell; pieces and items without a row never do.
/// Main thread only.
class Menu_Inventory final : public engine::Copyable<Menu_Inventory, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "Menu_Inventory";

    /// The kind of the selected sellable item.
    enum class ItemType : std::int32_t { Material = 0, Wealth = 1 };

    engine::Ref<InventoryItemList> itemList;
    /// The price row (icon and price text).
    engine::Ref<engine::GameObject> obj_price;
    engine::Ref<engine::Image> img_itemicon;
    /// The icon while nothing is selected.
    engine::SpritePtr sprite_nonitem;
    engine::Ref<engine::Text> txt_itemname;
    engine::Ref<engine::Text> txt_itemdesc;
    engine::Ref<engine::Text> txt_itemprice;
    engine::Ref<engine::Button> btn_sell;
    /// The total price of the quantity on the slider.
    std::int64_t price = 0;
    std::int32_t sellqty = 0;
    ItemType type = ItemType::Material;
    engine::Ref<InventoryItem> curItem;
    /// The price row's rectangle, found on first use.
    engine::Ref<engine::RectTransform> rt;
    /// The selection's row; rows of the static tables, none when it has none.
    const SD_MaterialItemInfo::RowData* materialData = nullptr;
    const SD_WealthInfo::RowData* wealthData = nullptr;

    /// `Initialize`, then fades in.
    void Open() override;
    /// The grid on `SelectItem`, and the detail back to "nothing selected".
    void Initialize();
    /// Closes the grid, then fades out.
    void Close() override;
    /// The grid's callback: the cell's detail; the price row and sell button only for a sellable
    /// item with a row.
    void SelectItem(InventoryItem& cell);
    /// The sell button: the quantity box over the held amount.
    void OnClick_SellItem();
    /// The slider's callback.
    void Refresh_Info(float value);

private:
    /// What a sale applies to, fixed when it is sent.
    struct Sale {
        ItemType type = ItemType::Material;
        std::string itemId;
        GoodsInfo::GoodsType wealthtype = GoodsInfo::GoodsType::None;
        GoodsInfo::GoodsType pricetype = GoodsInfo::GoodsType::None;
        std::int32_t quantity = 0;
    };

    void ShowPrice(bool on);
    void Relayout();
    std::int64_t UnitPrice() const;
    void Send(Sale sale);
    void OnSellResult(const pt::PtIntResp& reply, const Sale& sale);
};

}  // namespace plumvale
